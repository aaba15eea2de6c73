#pragma once
// Draws every TyreTrails in the scene for one camera: the skid marks as dark
// strips on the road, then the smoke as soft camera-facing discs lit by the
// frame's sky, sun and nearby lamps, both blended over the scene without writing depth.
// One streamed vertex buffer holds the frame's strips and discs; its size is
// bounded by the pools' caps, so the cost is too, at every quality level.

#include "engine/Math.h"
#include "engine/render/opengl/BillboardBuffer.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;
class GlProgram;

// A local light as the scene pass draws it: smoke in a headlight's beam or
// under a street lamp is lit by it, as the road beneath is.
struct TrailLamp {
    Vec3 position{0.0f};
    float range = 1.0f;                   // metres; nothing beyond it
    Vec3 direction{0.0f, 0.0f, 1.0f};     // the way a spot light shines
    float cosHalfAngle = -2.0f;           // a spot's cone; below -1 no cone
    Vec3 color{0.0f};                     // colour times intensity
};

struct TrailLighting {
    Vec3 skyAmbient{0.5f};
    Vec3 sunColor{0.0f};               // zero without a sun
    Vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    std::vector<TrailLamp> lamps;
};

// The light that falls on smoke at a point: the sky, the sun from any side
// (a little more when it stands high) and each lamp within its range and
// cone, with the scene shader's fall-off; capped so bright beams stay grey.
Vec3 smokeLightAt(const TrailLighting& lighting, Vec3 position);

class TrailRenderer {
public:
    TrailRenderer();
    ~TrailRenderer();
    TrailRenderer(const TrailRenderer&) = delete;
    TrailRenderer& operator=(const TrailRenderer&) = delete;

    bool valid() const;
    void draw(const Engine& engine, const Mat4& viewProjection, const Quat& cameraRotation, const TrailLighting& lighting);

private:
    std::unique_ptr<GlProgram> program_;
    BillboardBuffer buffer_;
};

}  // namespace engine
