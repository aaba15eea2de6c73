// The physics components read from a scene file: every registered type and
// its fields decode, and the cart they describe settles on its wheels.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace enginetest {
namespace {

std::string fixtures() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

TEST(PhysicsDataFileTest, ACartFromAFileLoadsAndSettlesOnItsWheels) {
    engine::LogCapture log;
    engine::Engine engine(engine::EngineConfig{fixtures()});
    engine::registerEngineModuleTypes(engine.types());
    auto& world = engine.install<engine::PhysicsWorld>(engine);
    ASSERT_TRUE(engine.assets().buildScene("WheeledCart"));
    engine::SceneObject* cart = engine.findObject("Cart");
    ASSERT_NE(cart, nullptr);
    const auto* body = cart->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 800.0f);
    EXPECT_EQ(body->centerOfMass, engine::Vec3(0.0f, -0.1f, 0.0f));
    const auto* front = engine.findObject("Cart/FL")->getComponent<engine::WheelCollider>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->sidewaysFriction.stiffness, 1.5f);
    EXPECT_EQ(front->sidewaysFriction.asymptoteValue, 0.8f);
    EXPECT_EQ(front->forwardFriction.extremumSlip, 0.4f);  // left at its default

    engine.runFrames(200, 0.02f);
    // Radius 0.3 + 60 % of the 0.3 m travel below mounts 0.2 m under the origin.
    EXPECT_NEAR(cart->transform().position().y, 0.3f + 0.18f + 0.2f, 0.005f);
    EXPECT_TRUE(front->isGrounded());
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.0f, 5.0f, 35.0f}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace enginetest
