// The same scene stepped twice gives bit-identical poses: replays and the
// recorder rely on it. The second run is built at other heap addresses.

#include "engine/Engine.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace enginetest {
namespace {

using engine::Vec3;

struct Pose {
    Vec3 position;
    engine::Quat rotation;
    bool operator==(const Pose&) const = default;
};

// A driven cart on a right-hand circle (radius about 46 m) that ploughs into
// a stack of crates on its way; 8 s of it.
std::vector<Pose> runScene(int paddingObjects) {
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    for (int i = 0; i < paddingObjects; ++i) engine.createObject("Padding");
    engine.install<engine::PhysicsWorld>(engine);
    auto& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};

    std::vector<engine::SceneObject*> tracked;
    auto& cart = engine.createObject("Cart");
    cart.transform().setPosition({0.0f, 0.8f, 0.0f});
    cart.addComponent<engine::RigidBody>().mass = 900.0f;
    cart.addComponent<engine::BoxCollider>().size = {1.6f, 0.5f, 3.6f};
    const Vec3 mounts[] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        auto& mount = engine.createObject("Wheel", &cart);
        mount.transform().setLocalPosition(mounts[i]);
        auto& wheel = mount.addComponent<engine::WheelCollider>();
        wheel.motorTorque = i >= 2 ? 350.0f : 0.0f;
        wheel.steerAngle = i < 2 ? 4.0f : 0.0f;
    }
    tracked.push_back(&cart);
    for (int i = 0; i < 6; ++i) {
        auto& crate = engine.createObject("Crate");
        crate.transform().setPosition({6.1f + 0.2f * static_cast<float>(i % 2), 0.5f + static_cast<float>(i), 22.9f});
        crate.addComponent<engine::RigidBody>().mass = 30.0f;
        crate.addComponent<engine::BoxCollider>();
        tracked.push_back(&crate);
    }
    engine.runFrames(400, 0.02f);

    std::vector<Pose> poses;
    for (engine::SceneObject* o : tracked) poses.push_back({o->transform().position(), o->transform().rotation()});
    return poses;
}

TEST(PhysicsDeterminismTest, TheSameSceneGivesIdenticalPosesOnEveryRun) {
    const std::vector<Pose> first = runScene(0);
    const std::vector<Pose> second = runScene(37);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "object " << i;
    // The cart really drove into the crates and scattered them.
    bool scattered = false;
    for (std::size_t i = 1; i < first.size(); ++i)
        scattered = scattered || engine::distance(Vec3(first[i].position.x, 0.0f, first[i].position.z),
                                                  Vec3(6.1f, 0.0f, 22.9f)) > 1.5f;
    EXPECT_TRUE(scattered);
}

}  // namespace
}  // namespace enginetest
