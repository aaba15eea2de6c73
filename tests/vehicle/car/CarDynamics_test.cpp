// The car model on the test track in a real physics world: braking distance,
// acceleration, cornering grip, the drift flag and the traction assist. Every
// figure is game time at the fixed physics step.

#include "TrackFixture.h"

#include <cmath>
#include <string>

namespace vehicletest {
namespace {

using vehicle::VehicleController;
using vehicle::VehicleInput;

const char* const kCarTemplates[] = {"DriftCarChassis", "GripCarChassis", "PoliceCarChassis"};

class CarDynamicsTest : public TrackFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarDynamicsTest, FullBrakeFrom100KmhStopsWithin30To50Metres) {
    VehicleController& car = spawn(GetParam());
    ASSERT_GE(driveUntilSpeed(car, 100.0f), 0.0f) << "never reached 100 km/h";

    const engine::Vec3 start = position(car);
    const float seconds = driveUntil(car, 10.0f, [] { return VehicleInput{.brake = 1.0f}; },
                                     [&] { return car.forwardSpeed() < 0.1f; });
    ASSERT_GE(seconds, 0.0f) << "never stopped";
    const float metres = engine::distance(start, position(car));
    EXPECT_GE(metres, 30.0f);
    EXPECT_LE(metres, 50.0f);
}

// Torque buys time: from half the stock torque to the stock car, and from the
// stock car to half as much again (first gear is partly grip-bound, so the
// second gain is smaller).
TEST_P(CarDynamicsTest, ZeroTo100TakesAPlausibleTimeAndRaisingMaxEngineTorqueShortensIt) {
    const float torqueFactors[] = {0.5f, 1.0f, 1.5f};
    float seconds[3] = {};
    for (int i = 0; i < 3; ++i) {
        VehicleController& car = spawn(GetParam(), {25.0f * static_cast<float>(i), 0, 0});
        car.maxEngineTorque *= torqueFactors[i];
        seconds[i] = driveUntilSpeed(car, 100.0f);
        ASSERT_GT(seconds[i], 0.0f) << "never reached 100 km/h with torque x" << torqueFactors[i];
    }
    EXPECT_GE(seconds[1], 4.0f);
    EXPECT_LE(seconds[1], 12.0f);
    EXPECT_LT(seconds[1], seconds[0] - 0.5f) << "weak " << seconds[0] << " s, stock " << seconds[1] << " s";
    EXPECT_LT(seconds[2], seconds[1]) << "strong " << seconds[2] << " s, stock " << seconds[1] << " s";
}

TEST_P(CarDynamicsTest, ConstantSteerCircleAt40KmhSettlesBelow1Point2G) {
    VehicleController& car = spawn(GetParam());
    ASSERT_GE(driveUntilSpeed(car, 40.0f), 0.0f);
    driveUntil(car, 15.0f, [&] { return holdSpeed(car, 40.0f, 1.0f); }, [] { return false; });

    // Settled: the lateral acceleration (speed x yaw rate) over the last 5 s.
    float peak = 0.0f;
    driveUntil(car, 5.0f, [&] { return holdSpeed(car, 40.0f, 1.0f); },
               [&] {
                   const float yawRate = engine::dot(car.rigid()->angularVelocity(), car.transform().up());
                   peak = std::max(peak, std::abs(yawRate) * engine::magnitude(car.rigid()->velocity()));
                   return false;
               });
    EXPECT_LT(peak, 1.2f * kGravity);
    EXPECT_GT(peak, 0.3f * kGravity) << "the car is not cornering";
}

TEST_P(CarDynamicsTest, StraightDrivingNeverCountsAsDrifting) {
    VehicleController& car = spawn(GetParam());
    bool drifted = false;
    auto watch = [&] {
        drifted = drifted || car.driftingNow();
        return false;
    };
    driveUntil(car, 12.0f, [] { return VehicleInput{.throttle = 1.0f}; }, watch);
    driveUntil(car, 6.0f, [] { return VehicleInput{.brake = 1.0f}; }, watch);
    EXPECT_GT(engine::distance({0, 0, 0}, position(car)), 100.0f);
    EXPECT_FALSE(drifted);
}

INSTANTIATE_TEST_SUITE_P(Templates, CarDynamicsTest, ::testing::ValuesIn(kCarTemplates),
                         [](const auto& info) { return std::string(info.param); });

// A handbrake turn at 60 km/h: steer and pull for half a second, then let go
// and drive straight on. Returns the game seconds the car counted as drifting.
class HandbrakeTurnTest : public TrackFixture {
protected:
    float slideSeconds(float tractionAssist) {
        VehicleController& car = spawn("DriftCarChassis");
        car.tractionAssistStrength = tractionAssist;
        EXPECT_GE(driveUntilSpeed(car, 60.0f), 0.0f);
        int driftingSteps = 0;
        auto count = [&] {
            driftingSteps += car.driftingNow() ? 1 : 0;
            return false;
        };
        driveUntil(car, 0.5f, [] { return VehicleInput{.steer = 1.0f, .handbrake = 1.0f}; }, count);
        driveUntil(car, 5.0f, [] { return VehicleInput{.throttle = 0.3f}; }, count);
        return static_cast<float>(driftingSteps) * kStepSeconds;
    }
};

TEST_F(HandbrakeTurnTest, SetsTheDriftFlagOnTheDriftCar) { EXPECT_GT(slideSeconds(0.0f), 0.2f); }

TEST_F(HandbrakeTurnTest, FullTractionAssistShortensTheSlide) {
    const float unassisted = slideSeconds(0.0f);
    const float assisted = slideSeconds(1.0f);
    EXPECT_LT(assisted, unassisted * 0.75f) << "unassisted " << unassisted << " s, assisted " << assisted << " s";
}

// The same drive twice in fresh worlds ends in the same pose, bit for bit.
TEST(CarDeterminismTest, IdenticalRunsGiveIdenticalPoses) {
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    auto run = [] {
        TestTrack track;
        VehicleController& car = track.spawn("DriftCarChassis");
        int stepIndex = 0;
        track.driveUntil(car, 12.0f,
                         [&] {
                             ++stepIndex;
                             const float steer = std::sin(static_cast<float>(stepIndex) * 0.02f);
                             return VehicleInput{.throttle = 0.8f, .steer = steer, .handbrake = stepIndex % 150 < 20 ? 1.0f : 0.0f};
                         },
                         [] { return false; });
        return Pose{car.transform().position(), car.transform().rotation()};
    };
    const Pose first = run();
    const Pose second = run();
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.rotation, second.rotation);
}

}  // namespace
}  // namespace vehicletest
