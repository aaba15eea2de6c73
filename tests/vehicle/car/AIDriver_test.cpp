// The AI driver on the test track: it reaches what it chases and drives a
// waypoint loop, through the car's input only.

#include "TrackFixture.h"
#include "engine/Units.h"
#include "vehicle/WaypointPath.h"

namespace vehicletest {
namespace {

using vehicle::AIDriver;
using vehicle::VehicleController;

// Each test spawns its car with the car's own AIDriver left enabled, picks a navigation mode and
// something to drive to, then steps the world at the fixed physics step. The driver writes the
// car's input; the tests judge it by distance, speed, completed loops or that input itself. The
// corner test is the exception: it calls the driver's step directly, so the world stands still
// between its two decisions.
class AIDriverTest : public TrackFixture {
protected:
    // Dereferences the component unchecked, so the car must carry an AIDriver. Spawn it with
    // keepDrivers, or the driver is switched off.
    AIDriver& aiOf(VehicleController& car) { return *car.object().getComponent<AIDriver>(); }
};

TEST_F(AIDriverTest, ChasingACar100MetresAheadClosesTheGap) {
    VehicleController& police = spawn("PoliceCarChassis", {0, 0, 0}, 0.0f, /*keepDrivers=*/true);
    VehicleController& runner = spawn("GripCarChassis", {0, 0, 100});
    AIDriver& ai = aiOf(police);
    ai.navigationMode = AIDriver::NavigationMode::ChaseTarget;
    ai.target = &runner.object();

    float closest = engine::distance(position(police), position(runner));
    // Only the runner's input is written here. Each step moves the whole world, so the police car
    // chases under its own driver meanwhile.
    driveUntil(runner, 40.0f, [&] { return holdSpeed(runner, 60.0f); },
               [&] {
                   // The done check runs before each step and once after the last, so it also
                   // samples the gap; the running minimum keeps a near approach that opens again
                   // later.
                   closest = std::min(closest, engine::distance(position(police), position(runner)));
                   return closest < 15.0f;
               });
    EXPECT_LT(closest, 15.0f);
}

TEST_F(AIDriverTest, SpeedLimitCapsTheChase) {
    VehicleController& police = spawn("PoliceCarChassis", {0, 0, 0}, 0.0f, true);
    engine::SceneObject& farAway = engine.createObject("FarAway");
    // Far enough to stay out of reach: the 1000 steps below are 20 s, and even at 55 km/h the car
    // covers only about 306 m.
    farAway.transform().setPosition({0, 0, 900});
    AIDriver& ai = aiOf(police);
    ai.navigationMode = AIDriver::NavigationMode::ChaseTarget;
    ai.target = &farAway;
    ai.limitSpeed = true;
    ai.speedLimit = 50.0f;

    float fastest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        step();
        fastest = std::max(fastest, police.speed());
    }
    // The lower bound proves the car really drove, since a parked one would pass the cap; the
    // upper one allows 5 km/h of overshoot.
    EXPECT_GT(fastest, 40.0f);
    EXPECT_LT(fastest, 55.0f);
}

TEST_F(AIDriverTest, FollowingTheWaypointLoopCompletesIt) {
    auto* path = engine.findComponent<vehicle::WaypointPath>();
    ASSERT_NE(path, nullptr);
    // Points 0 and 1 are read next, so a missing or short path must end the test here.
    ASSERT_GT(path->pointCount(), 3u);
    const engine::Vec3 first = path->point(0);
    const engine::Vec3 towardsSecond = engine::normalized(path->point(1) - first);
    // Yaw 0 faces +z, hence x before z: a first leg along +x gives atan2(1, 0), which is 90
    // degrees.
    const float yaw = std::atan2(towardsSecond.x, towardsSecond.z) * engine::kRadToDeg;

    VehicleController& car = spawn("PoliceCarChassis", {first.x, 0, first.z}, yaw, true);
    AIDriver& ai = aiOf(car);
    ai.navigationMode = AIDriver::NavigationMode::FollowWaypoints;
    ai.waypointPath = path;

    // driveUntil assigns its result to the car's input before each step; handing back the current
    // input leaves the driver's own decision in place. A time-out returns -1 and fails the check
    // below.
    const float seconds = driveUntil(car, 120.0f, [&] { return car.input; }, [&] { return ai.loopsCompleted() >= 1; });
    EXPECT_GT(seconds, 0.0f) << "passed " << ai.waypointsPassed() << " of " << path->pointCount() << " points";
}

// The driver keeps each corner's planned speed while the corner's points
// stay where they are; a point moved turns a straight into a sharp corner
// 30 m ahead, and the very next step brakes for it.
TEST_F(AIDriverTest, AWaypointMovedIntoASharpCornerAheadIsBrakedForAtTheNextStep) {
    engine::SceneObject& line = engine.createObject("StraightLine");
    auto& path = line.addComponent<vehicle::WaypointPath>();
    for (float z : {20.0f, 60.0f, 100.0f, 140.0f, 180.0f, 220.0f}) {
        engine::SceneObject& point = engine.createObject("Point");
        point.transform().setParent(&line);
        point.transform().setPosition({0, 0, z});
    }
    VehicleController& car = spawn("PoliceCarChassis", {0, 0, 30}, 0.0f, true);
    AIDriver& ai = aiOf(car);
    ai.navigationMode = AIDriver::NavigationMode::FollowWaypoints;
    ai.waypointPath = &path;
    ai.startAt(1);  // the point at 60 m, 30 m ahead of the car
    // Both decisions start from the same place and speed, because no engine step runs between
    // them; only the moved point can make them differ. The input is returned by value, so the
    // second call does not change the first result.
    const auto decideAt100Kmh = [&] {
        car.rigid()->setVelocity({0, 0, 100.0f / engine::kKmhPerMetrePerSecond});
        ai.onPhysicsStep();
        return car.input;
    };

    const vehicle::VehicleInput straight = decideAt100Kmh();
    EXPECT_GT(straight.throttle, 0.0f);
    EXPECT_EQ(straight.brake, 0.0f);

    // Child 2 is the point at z = 100. Moved beside the one at z = 60, it turns the leg after that
    // point from +z to +x.
    line.transform().child(2)->transform().setPosition({30, 0, 60});  // a right angle at the point 30 m ahead
    const vehicle::VehicleInput corner = decideAt100Kmh();
    EXPECT_EQ(corner.throttle, 0.0f);
    EXPECT_GT(corner.brake, 0.0f);
}

TEST_F(AIDriverTest, WithNothingToDriveToItHoldsTheCarStill) {
    VehicleController& car = spawn("PoliceCarChassis", {0, 0, 0}, 0.0f, true);
    aiOf(car).navigationMode = AIDriver::NavigationMode::ChaseTarget;
    frames(200);
    EXPECT_LT(car.speed(), 1.0f);
    // Catches a slow creep the speed check lets through: just under 1 km/h for these 4 s would be
    // about 1.1 m.
    EXPECT_LT(engine::distance({0, 0, 0}, position(car)), 0.5f);
}

}  // namespace
}  // namespace vehicletest
