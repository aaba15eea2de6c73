#include "engine/render/SkyLook.h"

#include <algorithm>

namespace engine {
namespace {

float luminance(Vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Below this much sun (luminance of colour x intensity) the scene is night:
// the night scenes' moon is about 0.15, a daylight sun about 0.95.
constexpr float kNightSunLuminance = 0.3f;
constexpr float kDaySunLuminance = 0.6f;
// Without a sun: a clear colour darker than this is night.
constexpr float kNightHorizonLuminance = 0.15f;
constexpr float kDayHorizonLuminance = 0.35f;

constexpr float kSunRadius = 0.018f;   // radians, drawn a little larger than the real sun for a small window
constexpr float kMoonRadius = 0.014f;

}  // namespace

SkyLook SkyLook::forScene(Vec3 horizon, const std::optional<SkySun>& sun, bool open) {
    SkyLook look;
    look.horizon = horizon;
    look.zenith = horizon * Vec3(0.55f, 0.70f, 0.95f);
    look.open = open;
    if (!open) return look;

    const bool sunUsable = sun.has_value() && sqrMagnitude(sun->direction) > 1e-8f;
    if (sunUsable) {
        const Vec3 toSun = -normalized(sun->direction);
        const float strength = smoothstep(kNightSunLuminance, kDaySunLuminance, luminance(sun->radiance));
        // A sun that sets takes the day with it.
        const float height = smoothstep(-0.08f, 0.08f, toSun.y);
        look.daylight = strength * height;
        look.discShown = toSun.y > -0.02f;
        look.toDisc = toSun;
        const Vec3 light = glm::max(sun->radiance, Vec3(0.0f));
        const float peak = std::max({light.r, light.g, light.b, 1e-4f});
        // Day: a white-hot disc tinted by the light; night: a pale moon in
        // the light's own hue, bright enough to read against the dark.
        look.discColor = look.daylight > 0.5f ? Vec3(1.0f) * 0.6f + light * 0.6f : light / peak * 0.85f;
        look.discRadius = look.daylight > 0.5f ? kSunRadius : kMoonRadius;
    } else {
        look.daylight = smoothstep(kNightHorizonLuminance, kDayHorizonLuminance, luminance(horizon));
    }

    const float night = 1.0f - look.daylight;
    // Stars only once the day is well gone.
    look.starBrightness = smoothstep(0.5f, 1.0f, night);
    // The night zenith is darker than the day rule gives.
    look.zenith = lerp(horizon * Vec3(0.45f, 0.5f, 0.7f), look.zenith, look.daylight);
    const Vec3 sunLight = sunUsable ? glm::max(sun->radiance, Vec3(0.0f)) : Vec3(1.0f);
    const Vec3 dayLit = glm::min(Vec3(0.75f) + sunLight * 0.25f, Vec3(1.0f));
    const Vec3 nightLit = horizon * 1.6f + Vec3(0.03f, 0.035f, 0.05f);
    look.cloudLit = lerp(nightLit, dayLit, look.daylight);
    look.cloudShade = lerp(horizon * 0.9f, Vec3(0.62f, 0.66f, 0.74f), look.daylight);
    look.cloudCover = lerp(0.38f, 0.5f, look.daylight);
    return look;
}

}  // namespace engine
