#include "engine/render/opengl/HaloRenderer.h"

#include "engine/DrawnPose.h"
#include "engine/render/Light.h"
#include "engine/render/opengl/GlProgram.h"

#include <algorithm>

namespace engine {
namespace {

const char* const kHaloFragmentShader = R"(#version 330 core
in vec2 vDisc;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fall = 1.0 - clamp(length(vDisc), 0.0, 1.0);
    if (fall <= 0.0) discard;
    // A bright core that fades quickly, inside a wide faint skirt.
    fragColor = vec4(vColor.rgb * (0.65 * fall * fall * fall + 0.2 * fall), 1.0);
}
)";

// A halo never looks smaller than this angle across (radians, about 1.7
// degrees), so a distant lamp still reads as lit, as glare does.
constexpr float kLeastAngle = 0.03f;
// How bright a spot's halo is seen square from the side (0..1).
constexpr float kSideGlare = 0.25f;

}  // namespace

HaloRenderer::HaloRenderer()
    : program_(std::make_unique<GlProgram>("halo", BillboardBuffer::kVertexShader, kHaloFragmentShader)) {}

HaloRenderer::~HaloRenderer() = default;

void HaloRenderer::draw(const std::vector<const Light*>& lights, const Mat4& viewProjection, const Pose& eye,
                        Vec2 fogRange) {
    if (!program_->valid()) return;
    buffer_.clear();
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
        buffer_.addDisc(middle, across, upwards, half, Vec4(color, 1.0f));
    }
    if (buffer_.size() == 0) return;

    program_->use();
    program_->set("uViewProjection", viewProjection);
    buffer_.beginDrawing(BillboardBuffer::Blending::Additive);
    buffer_.draw(0, buffer_.size());
    BillboardBuffer::endDrawing();
}

}  // namespace engine
