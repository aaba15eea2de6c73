// Bodies falling, resting, sleeping and carrying child colliders in a real
// Bullet world stepped by the engine.

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Vec3;

class RigidBodyTest : public PhysicsFixture {};

TEST_F(RigidBodyTest, BoxFallsOntoGroundAndRestsOnItsFace) {
    ground();
    auto& box = dynamicBox("Box", {0.0f, 4.0f, 0.0f});
    seconds(4.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(engine::magnitude(body(box).velocity()), 0.01f);
}

TEST_F(RigidBodyTest, NothingMovesAtTimeScaleZero) {
    ground();
    auto& box = dynamicBox("Box", {0.0f, 4.0f, 0.0f});
    body(box).setVelocity({3.0f, 0.0f, 0.0f});
    engine.time().setTimeScale(0.0f);
    frames(50);
    EXPECT_EQ(box.transform().position(), Vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(world.stepCount(), 0u);
    engine.time().setTimeScale(1.0f);
    frames(1);
    EXPECT_GT(box.transform().position().x, 0.0f);
}

TEST_F(RigidBodyTest, GameCodeMovingTheObjectTeleportsTheBodyKeepingItsVelocity) {
    auto& box = dynamicBox("Box", {0.0f, 10.0f, 0.0f});
    body(box).useGravity = false;
    body(box).setVelocity({1.0f, 0.0f, 0.0f});
    frames(5);
    box.transform().setPosition({20.0f, 3.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(box.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(RigidBodyTest, ChildColliderBecomesPartOfTheBodyWithoutChangingItsMass) {
    ground();
    auto& car = engine.createObject("Car");
    car.transform().setPosition({0.0f, 3.0f, 0.0f});
    auto& rigid = car.addComponent<engine::RigidBody>();
    rigid.mass = 50.0f;
    auto& child = engine.createObject("Drift Assister", &car);
    child.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto& box = child.addComponent<engine::BoxCollider>();
    box.size = {2.0f, 0.5f, 0.5f};
    frames(1);
    EXPECT_EQ(box.attachedRigidBody(), &rigid);

    // Mass: an impulse of 100 N*s changes the velocity by 100 / 50 m/s.
    rigid.useGravity = false;
    rigid.setVelocity(Vec3(0.0f));
    rigid.addForce({100.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    EXPECT_NEAR(rigid.velocity().x, 2.0f, 1e-4f);

    // Shape: the child's box holds the car 1 m above its own rest height.
    rigid.setVelocity(Vec3(0.0f));
    rigid.useGravity = true;
    seconds(3.0f);
    EXPECT_NEAR(car.transform().position().y, 1.25f, 0.01f);
    EXPECT_NEAR(child.transform().position().y, 0.25f, 0.01f);
}

TEST_F(RigidBodyTest, ASleepingBodyStaysPutUntilHitOrWokenUp) {
    // Put to sleep before its first step, as a prop's start does.
    auto& prop = dynamicBox("Prop", {0.0f, 5.0f, 0.0f});
    body(prop).sleep();
    seconds(1.0f);
    EXPECT_TRUE(body(prop).isSleeping());
    EXPECT_EQ(prop.transform().position().y, 5.0f);
    dynamicBox("Hammer", {0.0f, 7.0f, 0.0f});  // lands on it after about 0.6 s
    seconds(1.0f);
    EXPECT_FALSE(body(prop).isSleeping());
    EXPECT_LT(prop.transform().position().y, 4.5f);

    auto& other = dynamicBox("Other", {10.0f, 5.0f, 0.0f});
    body(other).sleep();
    frames(5);
    body(other).wakeUp();
    seconds(0.5f);
    EXPECT_LT(other.transform().position().y, 4.5f);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    ground();
    auto& pusher = dynamicBox("Pusher", {-2.0f, 0.5f, 0.0f}, 1.0f, {1.0f, 1.0f, 1.0f});
    body(pusher).isKinematic = true;
    auto& crate = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    seconds(0.5f);
    for (int i = 0; i < 100; ++i) {  // 2 m/s along +x for 2 s
        pusher.transform().translate({0.04f, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    EXPECT_EQ(pusher.transform().position().y, 0.5f);
    EXPECT_GT(crate.transform().position().x, 2.5f);
}

TEST_F(RigidBodyTest, DragSlowsAndCenterOfMassShiftsWhereForcesTurnTheBody) {
    auto& slowed = dynamicBox("Slowed", {0.0f, 0.0f, 0.0f});
    body(slowed).useGravity = false;
    body(slowed).drag = 1.0f;
    body(slowed).setVelocity({10.0f, 0.0f, 0.0f});
    auto& shifted = dynamicBox("Shifted", {10.0f, 0.0f, 0.0f});
    body(shifted).useGravity = false;
    body(shifted).centerOfMass = {0.0f, 0.0f, 0.4f};
    frames(1);
    EXPECT_NEAR(engine::distance(body(shifted).worldCenterOfMass(), Vec3(10.0f, 0.0f, 0.4f)), 0.0f, 1e-4f);
    // A push at the object's origin acts behind the centre of mass: it turns the body.
    body(shifted).addForceAtPosition({1.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    EXPECT_GT(std::abs(body(shifted).angularVelocity().y), 0.1f);
    seconds(1.0f);
    // v / (1 + drag * dt) per step: 10 / 1.02^50.
    EXPECT_NEAR(body(slowed).velocity().x, 10.0f / std::pow(1.02f, 51.0f), 0.01f);
}

}  // namespace
}  // namespace enginetest
