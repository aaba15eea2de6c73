#include "engine/render/SkyLook.h"

#include "engine/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace enginetest {
namespace {

using engine::SkyLook;
using engine::SkySun;
using engine::Vec3;

// Light travelling along the forward of an object turned by Euler angles
// (pitch down, then yaw), as the scenes place their suns.
Vec3 sunTravelling(float pitchDegrees, float yawDegrees) {
    const float pitch = pitchDegrees * engine::kDegToRad, yaw = yawDegrees * engine::kDegToRad;
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// The day and night choice follows the scene's directional light (its
// strength and whether it is above the horizon), or the clear colour when
// there is none; the disc sits where the light comes from.
TEST(SkyLookTest, DayAndNightFollowTheScenesLight) {
    const Vec3 dayHorizon{0.6f, 0.75f, 0.92f};
    const Vec3 nightHorizon{0.04f, 0.05f, 0.1f};
    const struct {
        std::string name;
        Vec3 horizon;
        std::optional<SkySun> sun;
        bool day;
        bool disc;
    } cases[] = {
        {"the race's noon sun", dayHorizon, SkySun{sunTravelling(50, -35), Vec3(1.0f, 0.96f, 0.88f)}, true, true},
        {"the night scene's moon", nightHorizon, SkySun{sunTravelling(55, 140), Vec3(0.55f, 0.65f, 1.0f) * 0.22f},
         false, true},
        {"a full sun set below the horizon", dayHorizon, SkySun{sunTravelling(-20, 0), Vec3(1.0f)}, false, false},
        {"no sun under a bright clear colour", dayHorizon, std::nullopt, true, false},
        {"no sun under a dark clear colour", nightHorizon, std::nullopt, false, false},
        {"a sun without a direction", dayHorizon, SkySun{Vec3(0.0f), Vec3(1.0f)}, true, false},
    };
    for (const auto& c : cases) {
        const SkyLook look = SkyLook::forScene(c.horizon, c.sun, true);
        EXPECT_EQ(look.daylight > 0.5f, c.day) << c.name;
        EXPECT_EQ(look.starBrightness > 0.0f, !c.day) << c.name << ": stars only at night";
        EXPECT_EQ(look.discShown, c.disc) << c.name;
        EXPECT_EQ(look.horizon, c.horizon) << c.name << ": the horizon is the fog's colour";
        if (c.disc) {
            EXPECT_NEAR(engine::dot(look.toDisc, -engine::normalized(c.sun->direction)), 1.0f, 1e-5f) << c.name;
            EXPECT_GT(look.discRadius, 0.0f) << c.name;
        }
    }
}

// A studio backdrop keeps the plain gradient even under a bright key light.
TEST(SkyLookTest, AClosedBackdropShowsNoSunCloudsOrStars) {
    const SkyLook look = SkyLook::forScene(Vec3(0.05f), SkySun{sunTravelling(40, 25), Vec3(0.9f)}, false);
    EXPECT_FALSE(look.open);
    EXPECT_FALSE(look.discShown);
    EXPECT_EQ(look.starBrightness, 0.0f);
    EXPECT_EQ(look.horizon, Vec3(0.05f));
}

}  // namespace
}  // namespace enginetest
