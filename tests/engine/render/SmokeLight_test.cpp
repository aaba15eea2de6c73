// The light that falls on tyre smoke: the sky and sun everywhere, a lamp
// only within its range and, for a spot light, inside its cone.

#include "engine/render/opengl/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace enginetest {
namespace {

using engine::TrailLamp;
using engine::TrailLighting;
using engine::Vec3;

struct SmokeLightCase {
    const char* name;
    Vec3 smoke;
    float expectedRed;  // the sky gives 0.1; a full-strength lamp adds its 0.5
};

class SmokeLightTest : public ::testing::TestWithParam<SmokeLightCase> {};

// A night: dim sky, no sun, one headlight at the origin shining along +z
// with a 40-degree cone and 10 m of range.
TrailLighting night() {
    TrailLighting lighting;
    lighting.skyAmbient = Vec3(0.1f);
    lighting.lamps.push_back(TrailLamp{Vec3(0.0f), 10.0f, Vec3(0.0f, 0.0f, 1.0f),
                                       std::cos(20.0f * 3.14159265f / 180.0f), Vec3(0.5f, 0.4f, 0.3f)});
    return lighting;
}

TEST_P(SmokeLightTest, ALampLightsTheSmokeInItsRangeAndCone) {
    EXPECT_NEAR(engine::smokeLightAt(night(), GetParam().smoke).x, GetParam().expectedRed, 1e-3f);
}

// At distance d of range r the lamp gives (1 - d²/r²)² of its colour.
INSTANTIATE_TEST_SUITE_P(Cases, SmokeLightTest,
                         ::testing::Values(SmokeLightCase{"AtTheLamp", Vec3(0.0f), 0.6f},
                                           SmokeLightCase{"HalfwayDownTheBeam", Vec3(0.0f, 0.0f, 5.0f), 0.1f + 0.5f * 0.5625f},
                                           SmokeLightCase{"BeyondTheRange", Vec3(0.0f, 0.0f, 10.5f), 0.1f},
                                           SmokeLightCase{"BehindTheLamp", Vec3(0.0f, 0.0f, -3.0f), 0.1f},
                                           SmokeLightCase{"BesideTheCone", Vec3(4.0f, 0.0f, 4.0f), 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmokeLight, APointLightShinesEveryWayAndBrightLightIsCapped) {
    TrailLighting lighting = night();
    lighting.lamps[0].cosHalfAngle = -2.0f;
    EXPECT_NEAR(engine::smokeLightAt(lighting, Vec3(0.0f, 0.0f, -5.0f)).x, 0.1f + 0.5f * 0.5625f, 1e-3f);
    lighting.sunColor = Vec3(3.0f);
    EXPECT_FLOAT_EQ(engine::smokeLightAt(lighting, Vec3(0.0f)).x, 1.2f);
}

}  // namespace
}  // namespace enginetest
