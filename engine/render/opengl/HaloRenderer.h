#pragma once
// The soft glow around lamps where a frame draws no bloom: for each enabled
// light with a halo (Light::haloSize) a camera-facing disc of that many metres
// across, centred on the light, added onto the scene (additive, tested
// against the scene's depth, writing none), and never narrower than a
// small angle seen from the eye, so a distant lamp still reads. Its brightness is the light's
// colour times its intensity (at most 1), for a spot light only as far as
// the eye stands in front of it (none from behind), falling off from the middle to
// nothing at the rim, and fogged out towards the far clip like the scene.
// One streamed billboard buffer of six vertices per halo.

#include "engine/Math.h"
#include "engine/render/opengl/BillboardBuffer.h"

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
    std::unique_ptr<GlProgram> program_;
    BillboardBuffer buffer_;
};

}  // namespace engine
