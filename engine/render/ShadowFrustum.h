#pragma once
// Where the sun's shadow map lies: fitted to the part of a camera's view that
// gets shadows, and steady as the camera moves.
//
// The covered part is a sphere round the first kDistance metres of the view.
// Its radius depends only on the camera's lens (field of view, aspect) and
// that distance, rounded up to whole metres, so turning the camera moves the
// sphere but never resizes it: a map texel keeps its size in the world. The
// sphere's centre is then snapped to whole texels across the sun's view, so a
// moving camera shifts the map by whole texels and the shadows' edges stay
// put instead of crawling. Along the sun the box reaches kDepthRange metres
// either side of the centre, deep enough for the tracks' buildings between
// the sun and the view.
//
// Pure math, without GL: the drawing backend renders into the map with
// viewProjection() and samples it with the same matrix.

#include "engine/Math.h"

namespace engine {

struct ShadowSphere {
    Vec3 centre{0.0f};
    float radius = 1.0f;  // metres
};

class ShadowFrustum {
public:
    static constexpr float kDistance = 40.0f;     // metres of view that get shadows
    static constexpr float kDepthRange = 150.0f;  // metres either side of the centre, along the sun

    // The sphere round the view from nearClip to kDistance (or farClip, if
    // nearer) of a camera at eye looking along viewForward.
    static ShadowSphere fitView(Vec3 eye, Vec3 viewForward, float fieldOfViewDegrees, float aspect, float nearClip,
                                float farClip);

    // From world positions to the sun's clip space over the sphere, the
    // centre snapped to the texels of a map of mapSize texels a side.
    static Mat4 viewProjection(Vec3 sunDirection, const ShadowSphere& sphere, int mapSize);
};

}  // namespace engine
