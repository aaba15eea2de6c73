// The drift autopilot holds real slides on the drift car, in either direction.

#include "car/TrackFixture.h"

#include "vehicle/DriftAutopilot.h"

namespace {

using vehicletest::TestTrack;

// The autopilot is added to a spawned drift car and the tests watch its effect from outside: one
// counts the steps flagged as drifting over a minute for each direction, the other checks who
// holds the controls. Each direction gets a fresh track, so no state carries over.
TEST(DriftAutopilotTest, HoldsLongSlidesInBothDirections) {
    for (const bool turnRight : {false, true}) {
        TestTrack track;
        vehicle::VehicleController& car = track.spawn("DriftCarChassis");
        auto& autopilot = car.object().addComponent<vehicle::DriftAutopilot>();
        autopilot.turnRight = turnRight;

        int driftingSteps = 0, run = 0, longestRun = 0;
        const int steps = 60 * 50;  // one minute of game time
        for (int i = 0; i < steps; ++i) {
            track.step();
            // One step without the flag resets the run, so longestRun measures unbroken slides:
            // over 5 s means more than 250 steps.
            run = car.driftingNow() ? run + 1 : 0;
            driftingSteps += car.driftingNow() ? 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        EXPECT_GT(driftingSteps, steps / 2) << (turnRight ? "right" : "left");
        EXPECT_GT(longestRun * vehicletest::kStepSeconds, 5.0f) << "a slide lasts several seconds";
    }
}

TEST(DriftAutopilotTest, TakesTheWheelFromThePlayersControlsWhileEnabled) {
    TestTrack track;
    // The player's controls must stay enabled at spawn, or the check after adding the autopilot
    // would prove nothing.
    vehicle::VehicleController& car = track.spawn("DriftCarChassis", {0, 0, 0}, 0.0f, true);
    auto* controls = car.object().getComponent<vehicle::PlayerCarInput>();
    ASSERT_NE(controls, nullptr);
    auto& autopilot = car.object().addComponent<vehicle::DriftAutopilot>();
    EXPECT_FALSE(controls->enabled());
    autopilot.setEnabled(false);
    EXPECT_TRUE(controls->enabled());
}

}  // namespace
