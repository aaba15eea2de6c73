#pragma once
// The soft glow around lamps where a frame draws no bloom: for each enabled
// light with a halo (Light::haloSize) a camera-facing disc of that many metres
// across, centred on the light, added onto the scene (additive, tested
// against the scene's depth, writing none), and never narrower than a
// small angle seen from the eye, so a distant lamp still reads. Its brightness is the light's
// colour times its intensity (at most 1), for a spot light only as far as
// the eye stands in front of it (none from behind), falling off from the middle to
// nothing at the rim, and fogged out towards the far clip like the scene.
// One streamed vertex buffer of six vertices per halo.

#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine {

class GlProgram;
class Light;
struct Pose;

class HaloRenderer {
public:
    HaloRenderer();
    ~HaloRenderer();
    HaloRenderer(const HaloRenderer&) = delete;
    HaloRenderer& operator=(const HaloRenderer&) = delete;

    // fogRange: metres from the eye where the fog starts and where it is whole.
    void draw(const std::vector<const Light*>& lights, const Mat4& viewProjection, const Pose& eye, Vec2 fogRange);

private:
    struct Vertex {
        Vec3 position;
        Vec2 disc;  // -1..1 across the disc
        Vec3 color;
    };

    std::unique_ptr<GlProgram> program_;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
