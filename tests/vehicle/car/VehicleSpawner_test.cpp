// Spawning cars from templates, the control and engine switches, player
// registration, the player's controls and the repair request.

#include "TrackFixture.h"
#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleSceneManager.h"

#include <nlohmann/json.hpp>

namespace vehicletest {
namespace {

using vehicle::SpawnOptions;
using vehicle::VehicleController;
using vehicle::VehicleSpawner;

// Spot numbers come from a counter in the fixture. GoogleTest builds a new fixture for each test,
// so the numbering starts again at zero every time, and only cars spawned within one test have to
// keep clear of each other.
class VehicleSpawnerTest : public TrackFixture {
protected:
    // Each car on a spot of its own, turned to face +x.
    VehicleController* spawnWith(const char* templateName, SpawnOptions options) {
        // The counter is raised after use: the first car stands at x = 0, the second at x = 10 and
        // the third at x = 20, all at z = 5.
        const engine::Vec3 spot{10.0f * static_cast<float>(spawned_++), 0.0f, 5.0f};
        return VehicleSpawner::spawn(engine, *engine.assets().findTemplate(templateName), spot,
                                     engine::fromEuler({0, 90, 0}), options);
    }

private:
    int spawned_ = 0;
};

TEST_F(VehicleSpawnerTest, EveryCarTemplateGivesAnActiveCarWithBodyAndFourWheels) {
    for (const char* name : {"DriftCarChassis", "GripCarChassis", "PoliceCarChassis"}) {
        SCOPED_TRACE(name);
        VehicleController* car = spawnWith(name, {});
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->object().name(), std::string(name) + "(Clone)");
        EXPECT_TRUE(car->object().activeInHierarchy());
        EXPECT_NE(car->rigid(), nullptr);
        // An assertion rather than an expectation, because the loop below would pass without
        // checking anything if the list were empty.
        ASSERT_EQ(car->wheelColliders().size(), 4u);
        for (engine::WheelCollider* wheel : car->wheelColliders()) {
            // Checked first so that child(0) is not asked of a wheel without children.
            ASSERT_GT(wheel->transform().childCount(), 0u);
            EXPECT_EQ(wheel->transform().child(0)->name(), "Model");
        }
        // Reads back the 90 degree heading that spawnWith() passes in; the tolerance covers the
        // trip through a quaternion.
        EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 1e-3f);
    }
}

TEST_F(VehicleSpawnerTest, FlagsReachTheCarAndRegistrationMakesItThePlayersVehicle) {
    struct Case {
        SpawnOptions options;
        bool expectPlayerVehicle;
    };
    // The rows run in this order in one scene. The first car must not become the player's vehicle,
    // the second must, and the third must take that place over from the second.
    const Case cases[] = {
        {{.registerAsPlayerVehicle = false, .controllable = false, .engineRunning = true}, false},
        {{.registerAsPlayerVehicle = true, .controllable = false, .engineRunning = false}, true},
        {{.registerAsPlayerVehicle = true, .controllable = true, .engineRunning = true}, true},
    };
    for (const Case& c : cases) {
        VehicleController* car = spawnWith("DriftCarChassis", c.options);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->canControl, c.options.controllable);
        EXPECT_EQ(car->engineRunning, c.options.engineRunning);
        // Compares identity, not mere presence: for the unregistered car it is enough that the
        // active vehicle is some other car or none.
        EXPECT_EQ(vehicle::VehicleSceneManager::instance(engine).activePlayerVehicle() == car, c.expectPlayerVehicle);
    }
}

TEST_F(VehicleSpawnerTest, VisibleWheelsSitOnTheSimulatedWheelsAndRoll) {
    VehicleController& car = spawn("DriftCarChassis");
    // Taken before the drive, since the last check needs an orientation from before the wheel
    // turned.
    const engine::Quat restingRoll = car.wheelColliders()[0]->transform().child(0)->transform().rotation();
    // The second lambda never returns true, so the stop condition cannot cut the drive short.
    driveUntil(car, 1.0f, [] { return vehicle::VehicleInput{.throttle = 0.5f}; }, [] { return false; });
    for (engine::WheelCollider* wheel : car.wheelColliders()) {
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        const engine::Transform& model = wheel->transform().child(0)->transform();
        // The model must match the simulated pose closely, while its height above the ground gets
        // a looser 0.05, as the wheel is still in motion here.
        EXPECT_LT(engine::distance(model.position(), position), 1e-4f);
        EXPECT_NEAR(model.position().y, wheel->radius, 0.05f) << "the tyre stands on the ground";
    }
    EXPECT_NE(car.wheelColliders()[0]->transform().child(0)->transform().rotation(), restingRoll);
}

TEST_F(VehicleSpawnerTest, ATemplateWithoutAControllerGivesNothingAndSaysWhy) {
    // This template holds a name and no components, so spawn() finds no controller to return.
    const engine::Template plain("Crate", nlohmann::json{{"name", "Crate"}});
    EXPECT_EQ(VehicleSpawner::spawn(engine, plain, {}, engine::identityRotation(), {}), nullptr);
    EXPECT_TRUE(log.contains("has no VehicleController"));
}

TEST_F(VehicleSpawnerTest, ACarWithoutBodyOrWheelsSaysSoAndStandsStill) {
    // Unlike the crate above, this template has a controller, so spawn() still has to return a car
    // even though body and wheels are absent.
    const engine::Template bare("BareCar", nlohmann::json{{"name", "BareCar"},
                                                         {"components", {{{"type", "VehicleController"}}}}});
    VehicleController* car = VehicleSpawner::spawn(engine, bare, {}, engine::identityRotation(), {.controllable = true});
    ASSERT_NE(car, nullptr);
    // Full throttle and steering rule out the trivial reason for standing still, namely that
    // nobody asked the car to move.
    car->input = {.throttle = 1.0f, .steer = 1.0f};
    frames(10);
    EXPECT_TRUE(log.contains("has no RigidBody"));
    EXPECT_TRUE(log.contains("has no wheel colliders"));
    EXPECT_EQ(car->rigid(), nullptr);
    EXPECT_TRUE(car->wheelColliders().empty());
    EXPECT_EQ(car->speed(), 0.0f);
    EXPECT_FALSE(car->driftingNow());
}

TEST_F(VehicleSpawnerTest, PlayerControlsDriveTheCarOnlyWhileItIsControllable) {
    VehicleController* car = spawnWith("DriftCarChassis", {.controllable = false});
    // The values go in through the engine's input axes, not through car->input as in the other
    // tests, so the path from the player's controls to the car is covered too.
    engine.input().setAxis("Throttle", 1.0f);
    engine.input().setAxis("Steer", -0.5f);
    frames(100);
    EXPECT_LT(car->speed(), 1.0f) << "a car that may not be controlled ignores the pedals";

    // The axes keep their values from the first phase, so this switch is the only thing that
    // changes between the two speed checks.
    car->setCanControl(true);
    frames(100);
    EXPECT_GT(car->speed(), 20.0f);
    EXPECT_FLOAT_EQ(car->input.steer, -0.5f);
    EXPECT_LT(car->steerAngle(), 0.0f);
}

TEST_F(VehicleSpawnerTest, HoldingTheBrakeStaysStoppedAndAFreshPressReverses) {
    VehicleController& car = spawn("GripCarChassis");
    using vehicle::VehicleInput;
    driveUntil(car, 2.0f, [] { return VehicleInput{.throttle = 1.0f}; }, [] { return false; });
    // The brake is held for longer than the car needs to stop. The gear check that follows shows
    // that holding it on does not slip into reverse.
    driveUntil(car, 5.0f, [] { return VehicleInput{.brake = 1.0f}; }, [] { return false; });
    EXPECT_LT(car.speed(), 0.5f);
    EXPECT_GT(car.gear(), 0);

    // Letting go of the pedals for a moment is what makes the next braking a fresh press; without
    // this gap the car would just stay stopped.
    driveUntil(car, 0.2f, [] { return VehicleInput{}; }, [] { return false; });
    driveUntil(car, 2.0f, [] { return VehicleInput{.brake = 1.0f}; }, [] { return false; });
    EXPECT_EQ(car.gear(), -1);
    EXPECT_LT(car.forwardSpeed(), -1.0f) << "the brake pedal drives backwards in reverse";

    // The drive ends as soon as a forward gear is in, so the check sees first gear before the car
    // can shift up.
    driveUntil(car, 5.0f, [] { return VehicleInput{.throttle = 1.0f}; }, [&] { return car.gear() > 0; });
    EXPECT_EQ(car.gear(), 1) << "the throttle brakes the reversing car, then selects first gear";
}

TEST_F(VehicleSpawnerTest, AnEngineThatIsOffGivesNoDrive) {
    VehicleController& car = spawn("DriftCarChassis");
    car.setEngineRunning(false);
    driveUntil(car, 3.0f, [] { return vehicle::VehicleInput{.throttle = 1.0f}; }, [] { return false; });
    EXPECT_LT(car.speed(), 1.0f);
    EXPECT_EQ(car.engineRpm(), 0.0f);
}

TEST_F(VehicleSpawnerTest, ACrashDamagesTheCarAndTheRepairRequestClearsIt) {
    // The track's wall stands 40 m ahead of this spot.
    VehicleController& car = spawn("DriftCarChassis", {-120, 0, 0});
    // Ends on the first damage. The assertion after it matters, because a car that never hit the
    // wall would also show zero damage after the repair.
    driveUntil(car, 10.0f, [] { return vehicle::VehicleInput{.throttle = 1.0f}; }, [&] { return car.damage() > 0.0f; });
    ASSERT_GT(car.damage(), 0.0f);

    car.repair();
    // The request is made first and carried out in a simulation step, after which both the damage
    // and the request itself must be gone.
    step();
    EXPECT_EQ(car.damage(), 0.0f);
    EXPECT_FALSE(car.repairRequested());
}

}  // namespace
}  // namespace vehicletest
