// The car templates' headlamps follow the low-beam flag: the spot lights and
// the glow of the body's lamp slot.

#include "car/TrackFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/HeadlightSwitch.h"

namespace vehicletest {
namespace {

// Spawns each listed car template, switches its low-beam flag and checks after one frame that both
// spot lights and the glow of the body's lamp slot agree with it. The slot number comes from the
// HeadlightSwitch component, so each template can use its own material order.
class HeadlightSwitchTest : public TrackFixture {};

TEST_F(HeadlightSwitchTest, LampsFollowTheLowBeamFlagOnEveryCarTemplate) {
    for (const char* name : {"DriftCarChassis", "GripCarChassis", "PoliceCarChassis"}) {
        vehicle::VehicleController& car = spawn(name);
        const auto* lamps = car.object().getComponent<vehicle::HeadlightSwitch>();
        ASSERT_NE(lamps, nullptr) << name;
        auto* body = car.object().getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr) << name;
        std::vector<engine::Light*> spots;
        for (engine::Light* light : car.object().getComponentsInChildren<engine::Light>(true))
            if (light->type == engine::LightType::Spot) spots.push_back(light);
        ASSERT_EQ(spots.size(), 2u) << name;

        // Going off, on and off again tests the change in both directions, starting from a state
        // that does not rely on the template's default.
        for (const bool on : {false, true, false}) {
            car.lowBeamHeadlightsOn = on;
            frames(1);
            for (const engine::Light* spot : spots) EXPECT_EQ(spot->enabled(), on) << name;
            const engine::Color glow = body->material(static_cast<std::size_t>(lamps->lampSlot)).emission;
            // Red above 0.5 counts as lit, so the exact glow colour can change without breaking
            // the test.
            EXPECT_EQ(glow.r > 0.5f, on) << name;
        }
        engine.destroy(car.object());
        frames(1);
    }
}

}  // namespace
}  // namespace vehicletest
