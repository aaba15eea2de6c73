// Getting unstuck in a real race: the reset is refused while the car moves or
// has only just stopped, and once it has stood still it puts the car back on
// the ground at its last good pose, facing the way it drove.
#include "RaceFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/StuckCarReset.h"

#include <cmath>

namespace racetest {
namespace {

class StuckCarResetTest : public RaceFixture {
protected:
    StuckCarReset* reset = nullptr;
    engine::SceneObject* button = nullptr;

    void SetUp() override {
        RaceSetup setup;
        setup.countDown = 0.0f;
        setup.addObjects = [](engine::Engine& e) {
            auto& component = e.createObject("CarReset").addComponent<StuckCarReset>();
            component.resetButton = &e.createObject("ResetButton");
        };
        startRace(setup);
        gameSeconds(1.0f);  // the car drops onto its wheels and settles
        reset = engine.findComponent<StuckCarReset>();
        button = engine.findObject("ResetButton", /*includeInactive=*/true);
        ASSERT_NE(reset, nullptr);
        ASSERT_NE(car(), nullptr);
    }

    // Drives the car along +x at speed m/s for seconds, pushing its body.
    void driveAlongX(float seconds, float speed = 12.0f) {
        const int count = static_cast<int>(seconds / kFrameSeconds + 0.5f);
        car()->object().transform().setRotation(engine::angleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
        for (int i = 0; i < count; ++i) {
            car()->rigid()->setVelocity({speed, car()->rigid()->velocity().y, 0.0f});
            frames(1);
        }
    }
    void stop() {
        car()->rigid()->setVelocity(engine::Vec3(0.0f));
        car()->rigid()->setAngularVelocity(engine::Vec3(0.0f));
    }
    engine::Vec3 carPosition() { return car()->object().transform().position(); }
};

TEST_F(StuckCarResetTest, NothingHappensWithoutAGoodPoseOrWhileTheCarMoves) {
    gameSeconds(2.0f);
    EXPECT_FALSE(reset->canReset()) << "standing at the start, there is no good pose to go back to";
    EXPECT_FALSE(button->activeSelf());

    driveAlongX(3.0f);
    ASSERT_TRUE(reset->resetPose().has_value());
    const engine::Vec3 before = carPosition();
    reset->ResetCar();
    frames(1);
    EXPECT_GT(carPosition().x, before.x) << "a moving car is not reset";

    stop();
    gameSeconds(0.75f);  // stopped, but not yet for the moment a reset waits for
    EXPECT_FALSE(reset->canReset());
    const engine::Vec3 stopped = carPosition();
    reset->ResetCar();
    frames(1);
    EXPECT_NEAR(carPosition().x, stopped.x, 0.2f);
}

TEST_F(StuckCarResetTest, AfterStandingStillTheResetPutsTheCarOnTheRoadFacingTheWayItDrove) {
    driveAlongX(3.0f);
    stop();
    // Pinned somewhere, turned round and tipped on its side.
    car()->object().transform().setPositionAndRotation(carPosition() + engine::Vec3(0.0f, 0.5f, 0.0f),
                                                       engine::fromEuler({0.0f, -90.0f, 80.0f}));
    gameSeconds(2.0f);  // it falls over and comes to rest
    ASSERT_LT(std::abs(car()->forwardSpeed()), 1.0f);
    gameSeconds(1.6f);
    ASSERT_TRUE(reset->canReset());
    EXPECT_TRUE(button->activeSelf()) << "the on-screen button shows once a reset is allowed";
    const StuckCarReset::Pose pose = *reset->resetPose();
    EXPECT_NEAR(pose.headingDegrees, 90.0f, 1.0f) << "it drove along +x";

    engine.input().tapButton("ResetCar");  // the key and the controller button press this
    gameSeconds(1.5f);

    vehicle::VehicleController& player = *car();
    EXPECT_NEAR(carPosition().x, pose.position.x, 0.5f);
    EXPECT_NEAR(carPosition().z, pose.position.z, 0.5f);
    EXPECT_GT(engine::dot(player.object().transform().up(), engine::up()), 0.95f) << "upright again";
    EXPECT_GT(player.object().transform().forward().x, 0.95f) << "facing +x, the way it drove";
    for (const engine::WheelCollider* wheel : player.wheelColliders())
        EXPECT_TRUE(wheel->isGrounded()) << "every wheel on the road";
    EXPECT_FALSE(reset->canReset()) << "the reset starts the wait for standing still again";
}

}  // namespace
}  // namespace racetest
