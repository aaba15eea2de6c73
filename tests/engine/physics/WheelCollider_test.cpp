// A 1000 kg box on four wheel colliders on flat ground: suspension rest
// height, drive, brakes, sideways grip and steering.

#include "PhysicsFixture.h"

#include <array>

namespace enginetest {
namespace {

using engine::Vec3;

class WheelColliderTest : public PhysicsFixture {
protected:
    static constexpr float kMass = 1000.0f;
    static constexpr float kMountHeight = -0.2f;  // below the body's origin

    std::array<engine::WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right; set by makeCart
    engine::SceneObject& cart = makeCart();
    engine::RigidBody& rigid = body(cart);

    engine::SceneObject& makeCart() {
        ground();
        auto& object = engine.createObject("Cart");
        object.transform().setPosition({0.0f, 1.0f, 0.0f});
        object.addComponent<engine::RigidBody>().mass = kMass;
        object.addComponent<engine::BoxCollider>().size = {1.6f, 0.5f, 3.6f};
        const Vec3 mounts[] = {{-0.8f, kMountHeight, 1.3f}, {0.8f, kMountHeight, 1.3f},
                               {-0.8f, kMountHeight, -1.3f}, {0.8f, kMountHeight, -1.3f}};
        for (std::size_t i = 0; i < 4; ++i) {
            auto& wheel = engine.createObject("Wheel" + std::to_string(i), &object);
            wheel.transform().setLocalPosition(mounts[i]);
            wheels[i] = &wheel.addComponent<engine::WheelCollider>();
        }
        return object;
    }

    void rearTorque(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
    float forwardSpeed() const { return rigid.velocity().z; }
};

TEST_F(WheelColliderTest, SettlesWithTheSuspensionAtItsTargetPosition) {
    seconds(4.0f);
    // Wheel radius 0.35 + half the 0.2 m travel below the mount.
    EXPECT_NEAR(cart.transform().position().y, 0.35f + 0.1f - kMountHeight, 0.005f);
    EXPECT_NEAR(engine::angle(cart.transform().rotation(), engine::identityRotation()), 0.0f, 0.2f);
    for (engine::WheelCollider* wheel : wheels) {
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        EXPECT_NEAR(wheel->compression(), 0.1f, 0.005f);
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, 0.02f * kMass * 9.81f / 4.0f);
        EXPECT_EQ(hit.collider->object().name(), "Ground");
        Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.35f, 0.005f);
    }
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesTheCartStraightAhead) {
    seconds(2.0f);
    rearTorque(400.0f);
    seconds(3.0f);
    // 2 x 400 N*m / 0.35 m = 2286 N on about 1040 kg (the wheels' spin
    // inertia adds 4 * I / r^2 = 40 kg): 2.2 m/s^2 for 3 s.
    EXPECT_NEAR(forwardSpeed(), 6.6f, 0.5f);
    EXPECT_NEAR(cart.transform().position().x, 0.0f, 0.02f);
    EXPECT_NEAR(wheels[2]->rpm(), forwardSpeed() / 0.35f * 9.549f, 0.1f * wheels[2]->rpm());
    EXPECT_NEAR(wheels[0]->rpm(), wheels[2]->rpm(), 0.1f * wheels[2]->rpm());
    engine::WheelHit hit;
    ASSERT_TRUE(wheels[2]->getGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);
}

TEST_F(WheelColliderTest, FullBrakesStopTheCartWithLockedWheelsSlidingStraight) {
    seconds(2.0f);
    rigid.setVelocity({0.0f, 0.0f, 20.0f});
    seconds(0.5f);  // the wheels pick up the road speed
    const float startZ = cart.transform().position().z;
    for (engine::WheelCollider* wheel : wheels) wheel->brakeTorque = 3000.0f;
    seconds(8.0f);
    EXPECT_LT(engine::magnitude(rigid.velocity()), 0.02f);
    // Locked tyres slide at the asymptote: 0.5 g from about 19.7 m/s gives 40 m.
    EXPECT_NEAR(cart.transform().position().z - startZ, 40.0f, 4.0f);
    EXPECT_NEAR(cart.transform().position().x, 0.0f, 0.05f);
    for (engine::WheelCollider* wheel : wheels) EXPECT_EQ(wheel->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, SidewaysGripStopsASideSlideAndHoldsTheCartAtRest) {
    seconds(2.0f);
    rigid.setVelocity({2.0f, 0.0f, 0.0f});
    seconds(1.0f);
    EXPECT_LT(engine::magnitude(rigid.velocity()), 0.01f);
    // Sliding at 0.75 g from 2 m/s covers about 0.27 m.
    EXPECT_NEAR(cart.transform().position().x, 0.27f, 0.1f);
    const Vec3 rest = cart.transform().position();
    seconds(5.0f);
    EXPECT_LT(engine::distance(cart.transform().position(), rest), 0.001f);
}

TEST_F(WheelColliderTest, PositiveSteerTurnsTheCartRight) {
    seconds(2.0f);
    rearTorque(300.0f);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 15.0f;
    seconds(3.0f);
    EXPECT_GT(cart.transform().position().x, 1.0f);
    EXPECT_GT(rigid.angularVelocity().y, 0.1f);  // positive yaw turns +z towards +x
}

}  // namespace
}  // namespace enginetest
