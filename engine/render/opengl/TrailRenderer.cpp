/*
 * Gathers skid marks and smoke from the enabled trails into one vertex buffer, marks first, then
 * draws it in two ranges with a single program. Smoke is lit on the CPU, once per particle at its
 * centre, so the shader only shapes the disc's edge.
 */
#include "engine/render/opengl/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/render/TyreTrails.h"
#include "engine/render/opengl/GlApi.h"
#include "engine/render/opengl/GlProgram.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

const char* const kTrailFragmentShader = R"(#version 330 core
in vec2 vDisc;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A soft-edged disc; a skid mark (vDisc 0) stays solid.
    float edge = 1.0 - smoothstep(0.3, 1.0, length(vDisc));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

constexpr Vec3 kRubber{0.035f, 0.033f, 0.032f};
constexpr float kMarkAlpha = 0.7f;
constexpr Vec3 kSmokeAlbedo{0.85f, 0.85f, 0.86f};
constexpr float kSmokeAlpha = 0.4f;

}  // namespace

Vec3 smokeLightAt(const TrailLighting& lighting, Vec3 position) {
    const float sunHeight = clamp01(-lighting.sunDirection.y);
    // The sun's share runs from 0.35 at the horizon to 0.75 overhead, without any facing term,
    // since smoke has no surface normal.
    Vec3 light = lighting.skyAmbient + lighting.sunColor * (0.35f + 0.4f * sunHeight);
    for (const TrailLamp& lamp : lighting.lamps) {
        const Vec3 offset = position - lamp.position;
        const float distance = glm::length(offset);
        if (distance >= lamp.range) continue;
        float fade = 1.0f - (distance * distance) / (lamp.range * lamp.range);
        fade *= fade;
        if (lamp.cosHalfAngle >= -1.0f) {
            // At the lamp itself the offset has no direction, so the point counts as on the axis
            // and the division by zero is avoided.
            const float along = distance > 1e-4f ? glm::dot(offset / distance, lamp.direction) : 1.0f;
            fade *= glm::smoothstep(lamp.cosHalfAngle, glm::mix(lamp.cosHalfAngle, 1.0f, 0.25f), along);
        }
        light += lamp.color * fade;
    }
    // The cap lies above 1, so after the albedo of 0.85 the brightest smoke comes to 1.02, which
    // draw then limits to 1.
    return glm::min(light, Vec3(1.2f));
}

TrailRenderer::TrailRenderer()
    : program_(std::make_unique<GlProgram>("trails", BillboardBuffer::kVertexShader, kTrailFragmentShader)) {}

TrailRenderer::~TrailRenderer() = default;

bool TrailRenderer::valid() const { return program_->valid(); }

void TrailRenderer::draw(const Engine& engine, const Mat4& viewProjection, const Quat& cameraRotation,
                         const TrailLighting& lighting) {
    const auto trails = engine.findComponents<TyreTrails>();
    if (trails.empty() || !valid()) return;
    buffer_.clear();
    for (const TyreTrails* trail : trails) {
        if (!trail->enabled()) continue;
        const SkidMarkPool& marks = trail->skidMarks();
        for (const SkidMarkSegment& segment : marks.segments())
            buffer_.addQuad(segment.fromLeft, segment.toLeft, segment.toRight, segment.fromRight,
                            Vec4(kRubber, kMarkAlpha * marks.opacity(segment)));
    }
    // Marks the border between the two ranges; it has to be read before the first disc is added.
    const std::size_t markVertices = buffer_.size();

    const Vec3 across = right(cameraRotation), upwards = up(cameraRotation);
    for (const TyreTrails* trail : trails) {
        if (!trail->enabled()) continue;
        for (const SmokeParticle& particle : trail->smoke().particles()) {
            const float half = 0.5f * SmokePool::size(particle);
            const Vec3 smokeColor = glm::min(kSmokeAlbedo * smokeLightAt(lighting, particle.position), Vec3(1.0f));
            buffer_.addDisc(particle.position, across, upwards, half,
                            Vec4(smokeColor, kSmokeAlpha * SmokePool::opacity(particle)));
        }
    }
    // Trails may exist but all be disabled or have nothing to show.
    if (buffer_.size() == 0) return;

    program_->use();
    program_->set("uViewProjection", viewProjection);
    buffer_.beginDrawing(BillboardBuffer::Blending::Over);
    // The marks lie on the road: pulled towards the eye so they never flicker into it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values bring the depth nearer, the first in proportion to the polygon's slope and
    // the second by a fixed amount. The offset is switched off again before the smoke, which
    // floats free of the road.
    glPolygonOffset(-1.0f, -4.0f);
    buffer_.draw(0, markVertices);
    glDisable(GL_POLYGON_OFFSET_FILL);
    buffer_.draw(markVertices, buffer_.size() - markVertices);
    BillboardBuffer::endDrawing();
}

}  // namespace engine
