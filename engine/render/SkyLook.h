#pragma once
// What the sky behind a camera looks like, worked out from the scene's
// lighting on the CPU once per frame (the sky shader only paints it):
//
//   horizon   the camera's clear colour, which is also the colour distant
//             geometry fogs into, so the far edge of the world meets the sky
//             without a seam
//   zenith    a deeper shade of the horizon straight overhead
//   daylight  1 by day, 0 by night. A scene makes night by dimming its sun
//             (the directional light: colour x intensity, a moon of about a
//             fifth of full strength in the night scenes) or by putting it
//             below the horizon; without a sun the clear colour's brightness
//             decides.
//   disc      the sun by day, the moon by night, placed where the directional
//             light comes from; none without a directional light or when it
//             comes from below the horizon
//   stars     their brightness: zero by day, full at night
//   clouds    lit by the sun's colour by day, a faint grey-blue at night
//
// An open sky draws all of this; a closed backdrop (a studio such as the
// garage, Camera::openSky off) draws only the horizon-to-zenith gradient.

#include "engine/Math.h"

#include <optional>

namespace engine {

// The scene's directional light as the sky sees it.
struct SkySun {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, need not be unit length
    Vec3 radiance{1.0f};                // colour x intensity
};

struct SkyLook {
    Vec3 horizon{0.0f};
    Vec3 zenith{0.0f};
    float daylight = 1.0f;      // 0 night .. 1 day
    bool discShown = false;
    Vec3 toDisc{0.0f, 1.0f, 0.0f};  // unit, from the eye towards the sun or moon
    Vec3 discColor{0.0f};
    float discRadius = 0.0f;    // radians of the disc's angular radius
    float starBrightness = 0.0f;  // 0..1
    Vec3 cloudLit{0.0f};        // a cloud's side towards the light
    Vec3 cloudShade{0.0f};      // its underside
    float cloudCover = 0.0f;    // 0 clear .. 1 overcast
    bool open = true;           // false: the gradient alone

    static SkyLook forScene(Vec3 horizon, const std::optional<SkySun>& sun, bool open);
};

}  // namespace engine
