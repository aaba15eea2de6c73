// Smoke and skid marks come from the car's own wheels on the test track,
// headless: none while it rolls straight, both once it slides.

#include "TrackFixture.h"

#include "engine/render/TyreTrails.h"
#include "vehicle/TyreEffects.h"

namespace vehicletest {
namespace {

using vehicle::VehicleController;
using vehicle::VehicleInput;

// The car is driven by fixed inputs, and the smoke particles and skid mark segments its trails
// hold are counted before and after a slide. The members initialise in order: the trails come from
// the car, so the car must be declared first. A second suite checks that the templates carry both
// components.
class TyreEffectsTest : public TrackFixture {
protected:
    VehicleController& car = spawn("DriftCarChassis");
    engine::TyreTrails& trails = *car.object().getComponent<engine::TyreTrails>();

    void drive(float seconds, VehicleInput input) {
        driveUntil(car, seconds, [&] { return input; }, [] { return false; });
    }
};

TEST_F(TyreEffectsTest, SmokeAndMarksAppearOnlyWhileTheTyresSlide) {
    driveUntil(car, 20.0f, [&] { return holdSpeed(car, 60.0f); }, [&] { return car.speed() >= 58.0f; });
    // The input is computed once and held for all 4 s, not corrected each step: at 58 km/h the
    // throttle stays at (60 - 58) / 5 = 0.4.
    drive(4.0f, holdSpeed(car, 60.0f));  // the launch's wheelspin smoke has gone by now
    EXPECT_TRUE(trails.smoke().particles().empty()) << "cruising straight";
    // Marks left by the launch may still be counted, so later checks compare with this number and
    // not with zero.
    const std::size_t marksCruising = trails.skidMarks().segments().size();
    drive(1.0f, holdSpeed(car, 60.0f));
    EXPECT_EQ(trails.skidMarks().segments().size(), marksCruising) << "no new mark while cruising";

    drive(0.8f, {.steer = 1.0f, .handbrake = 1.0f});
    EXPECT_GT(trails.smoke().particles().size(), 10u) << "sliding on the handbrake";
    EXPECT_GT(trails.skidMarks().segments().size(), marksCruising + 4) << "sliding on the handbrake";
}

class CarTemplateTrailsTest : public TrackFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarTemplateTrailsTest, TheTemplateCarriesTyreEffectsAndTheirTrails) {
    VehicleController& car = spawn(GetParam());
    // Gives the components two steps to run before the log is searched for complaints naming
    // TyreEffects.
    frames(2);
    EXPECT_NE(car.object().getComponent<vehicle::TyreEffects>(), nullptr);
    EXPECT_NE(car.object().getComponent<engine::TyreTrails>(), nullptr);
    EXPECT_FALSE(log.contains("TyreEffects")) << ::testing::PrintToString(log.texts());
}

INSTANTIATE_TEST_SUITE_P(Templates, CarTemplateTrailsTest,
                         ::testing::Values("CatalogueChassis", "DriftCarChassis", "GripCarChassis"));

}  // namespace
}  // namespace vehicletest
