#include "engine/render/opengl/HaloRenderer.h"

#include "engine/DrawnPose.h"
#include "engine/render/Light.h"
#include "engine/render/opengl/GlApi.h"
#include "engine/render/opengl/GlProgram.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

const char* const kHaloVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aDisc;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProjection;
out vec2 vDisc;
out vec3 vColor;
void main() {
    vDisc = aDisc;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kHaloFragmentShader = R"(#version 330 core
in vec2 vDisc;
in vec3 vColor;
out vec4 fragColor;
void main() {
    float fall = 1.0 - clamp(length(vDisc), 0.0, 1.0);
    if (fall <= 0.0) discard;
    // A bright core that fades quickly, inside a wide faint skirt.
    fragColor = vec4(vColor * (0.65 * fall * fall * fall + 0.2 * fall), 1.0);
}
)";

// A halo never looks smaller than this angle across (radians, about 1.7
// degrees), so a distant lamp still reads as lit, as glare does.
constexpr float kLeastAngle = 0.03f;
// How bright a spot's halo is seen square from the side (0..1).
constexpr float kSideGlare = 0.25f;

}  // namespace

HaloRenderer::HaloRenderer()
    : program_(std::make_unique<GlProgram>("halo", kHaloVertexShader, kHaloFragmentShader)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, disc)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

HaloRenderer::~HaloRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void HaloRenderer::draw(const std::vector<const Light*>& lights, const Mat4& viewProjection, const Pose& eye,
                        Vec2 fogRange) {
    if (!program_->valid()) return;
    vertices_.clear();
    const Vec3 across = right(eye.rotation), upwards = up(eye.rotation);
    for (const Light* light : lights) {
        if (light->haloSize <= 0.0f) continue;
        const Pose lamp = drawnPose(light->transform());
        const Vec3 centre = lamp.position;
        const float metres = distance(centre, eye.position);
        const Vec3 toEye = metres > 0.001f ? (eye.position - centre) / metres : Vec3(0.0f);
        // A spot's glare is seen from in front of it, a little from the side, not from behind.
        const float facing =
            light->type == LightType::Spot ? clamp01(kSideGlare + dot(forward(lamp.rotation), toEye)) : 1.0f;
        const float fog = clamp01((metres - fogRange.x) / std::max(fogRange.y - fogRange.x, 0.01f));
        const Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) *
                           (std::min(light->intensity, 1.0f) * facing * (1.0f - fog * fog));
        if (color == Vec3(0.0f)) continue;
        // Brought towards the eye by half its size so the lamp's own body does not hide it.
        const float half = 0.5f * std::max(light->haloSize, kLeastAngle * metres);
        const Vec3 middle = centre + toEye * std::min(half, 0.5f * metres);
        const Vec3 a = middle + (-across - upwards) * half, b = middle + (across - upwards) * half;
        const Vec3 c = middle + (across + upwards) * half, d = middle + (-across + upwards) * half;
        vertices_.insert(vertices_.end(), {{a, {-1.0f, -1.0f}, color},
                                           {b, {1.0f, -1.0f}, color},
                                           {c, {1.0f, 1.0f}, color},
                                           {a, {-1.0f, -1.0f}, color},
                                           {c, {1.0f, 1.0f}, color},
                                           {d, {-1.0f, 1.0f}, color}});
    }
    if (vertices_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old store lets the driver keep drawing from it while this frame's fills a new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());

    program_->use();
    program_->set("uViewProjection", viewProjection);
    glBindVertexArray(vertexArray_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
