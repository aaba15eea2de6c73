// What the scorer does to its car at creation and when enabled, and the
// track's scene pieces: the out-of-bounds trigger and the sleeping prop.

#include "DriftFixture.h"

#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/TX_CheckOutOfBounds.h"
#include "game/core/TX_Prop.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using drifttest::DriftFixture;
using ::testing::HasSubstr;

// Spawns extra cars beside the fixture's own and takes a scorer on each through scorerOn, then
// reads the effects from the wheels, the child objects and the position. The out-of-bounds tests
// wait for no physics contact: they call onTriggerEnter with a collider of the fixture's car and
// look at its position and velocities. The prop tests let frames run and then check the body or
// the last log line.
class CarSetUpTest : public DriftFixture {
protected:
    static constexpr int kAssisterLayer = 20;

    // Matches name and layer together among the direct children, so an assister on another layer
    // comes back as nullptr just like a missing one.
    const engine::SceneObject* assisterOn(const vehicle::VehicleController& other, int layer) const {
        for (const engine::SceneObject* child : other.transform().children())
            if (child->name() == "Drift Assister" && child->layer() == layer) return child;
        return nullptr;
    }
};

TEST_F(CarSetUpTest, CreationMovesTheWheelForcePointAndAddsTheDriftAssister) {
    // Has to come before the spawn, because the layer is looked up while the car is being set up.
    // The fixture's own car was made before any test body runs, which is why a second car is used.
    engine.layers().setName(kAssisterLayer, "TX_DriftAssister");
    vehicle::VehicleController& other = spawn("DriftCar", {10.0f, 0.0f, 0.0f});
    scorerOn(other);

    // An empty wheel list would let the loop below pass without checking anything.
    ASSERT_FALSE(other.wheelColliders().empty());
    for (const engine::WheelCollider* wheel : other.wheelColliders()) EXPECT_EQ(wheel->forceAppPointDistance, 0.15f);

    const engine::SceneObject* assister = assisterOn(other, kAssisterLayer);
    ASSERT_NE(assister, nullptr);
    EXPECT_EQ(assister->transform().localPosition(), engine::Vec3(0.0f, 0.5f, 1.5f));
    EXPECT_EQ(assister->transform().localRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto* box = assister->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, engine::Vec3(2.0f, 0.5f, 0.5f));
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->attachedRigidBody(), other.rigid()) << "part of the car's body";
}

TEST_F(CarSetUpTest, WithoutTheAssisterLayerTheAssisterStaysOnDefaultAndTheGapIsLogged) {
    vehicle::VehicleController& other = spawn("DriftCar", {10.0f, 0.0f, 0.0f});
    scorerOn(other);

    EXPECT_NE(assisterOn(other, engine::Layers::kDefault), nullptr);
    const auto& lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Warning && line.text.find("TX_DriftAssister") != std::string::npos;
    }));
}

TEST_F(CarSetUpTest, EnablingSettlesTheCarOnTheGroundBelowItsFirstWheel) {
    struct Case {
        const char* name;
        engine::Vec3 spawnedAt;
        // Root height expected afterwards; with no ground in reach the car keeps its spawn height,
        // so the last two cases expect 12 and 3 back.
        float settledHeight;
    };
    // Wheel 0.44 m above the root, radius 0.34 m, suspension travel 0.2 m:
    // 0 (ground) + 0.44 + 0.34 + 0.2 / 2.
    const Case cases[] = {
        {"above the ground", {10.0f, 3.0f, 0.0f}, 0.88f},
        {"more than 10 m above it", {20.0f, 12.0f, 0.0f}, 12.0f},
        {"beyond the track's edge", {5000.0f, 3.0f, 0.0f}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vehicle::VehicleController& other = spawn("DriftCar", c.spawnedAt);
        const TX_PlayerManager& added = scorerOn(other);

        const engine::Vec3 position = other.transform().position();
        EXPECT_NEAR(position.y, c.settledHeight, 1e-4f);
        EXPECT_EQ(position.x, c.spawnedAt.x);
        EXPECT_EQ(position.z, c.spawnedAt.z);
        // In the first case lastPosition still holds y = 3 while the car already stands at 0.88,
        // which shows the order; in the other two the car does not move.
        EXPECT_EQ(added.lastPosition, c.spawnedAt) << "taken before settling";
    }
}

// ---- Out of bounds -----------------------------------------------------------------

class OutOfBoundsTest : public DriftFixture {
protected:
    engine::SceneObject& spawnPoint = engine.createObject("Spawn Point");
    TX_CheckOutOfBounds& bounds = engine.createObject("Out Of Bounds").addComponent<TX_CheckOutOfBounds>();

    OutOfBoundsTest() {
        spawnPoint.transform().setPositionAndRotation({5.0f, 1.0f, 7.0f}, engine::fromEuler({0.0f, 90.0f, 0.0f}));
        raceObject->getComponent<TX_GameplayManager>()->spawnPoint = &spawnPoint;
        car->transform().setPosition({-40.0f, 0.9f, 12.0f});
        frames(1, 0.02f);
    }

    // A collider below the car's root, as a trigger contact reports it.
    engine::Collider& carChildCollider() {
        return *car->transform().find("Drift Assister")->getComponent<engine::BoxCollider>();
    }
};

TEST_F(OutOfBoundsTest, PutsOnlyThePlayersCarBackAtTheSpawnPointStandingStill) {
    struct Case {
        const char* name;
        const char* tag;
        bool reposition;
        bool putBack;
    };
    const Case cases[] = {
        {"the player's car", "Player", true, true},
        {"repositioning off", "Player", false, false},
        {"another car", "Untagged", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 before = car->transform().position();
        car->object().setTag(c.tag);
        bounds.reposition = c.reposition;
        // Set again in each round, since a reset leaves the body at rest. No frame runs between
        // here and the checks, so untouched velocities compare exactly.
        body().setVelocity({5.0f, 0.0f, 0.0f});
        body().setAngularVelocity({0.0f, 1.0f, 0.0f});
        bounds.onTriggerEnter(carChildCollider());

        if (c.putBack) {
            EXPECT_EQ(car->transform().position(), spawnPoint.transform().position());
            // The dot product of two unit quaternions is 1 for equal rotations; a car still at the
            // identity rotation would give cos 45 degrees, about 0.707, against this 90 degree
            // yaw.
            EXPECT_NEAR(glm::dot(car->transform().rotation(), spawnPoint.transform().rotation()), 1.0f, 1e-5f);
            EXPECT_EQ(body().velocity(), engine::Vec3(0.0f));
            EXPECT_EQ(body().angularVelocity(), engine::Vec3(0.0f));
        } else {
            EXPECT_EQ(car->transform().position(), before);
            // After the first case the car already stands at the spawn point, so an unwanted reset
            // would not show in the position; the velocity that is still 5 m/s rules it out.
            EXPECT_EQ(body().velocity(), engine::Vec3(5.0f, 0.0f, 0.0f));
        }
    }
}

TEST_F(OutOfBoundsTest, WithoutASpawnPointTheCarStaysAndTheGapIsLogged) {
    engine.destroy(spawnPoint);
    // Destroyed objects go away at the end of a frame, so one must pass before the contact. It may
    // also move the car, hence the position is read only afterwards.
    frames(1, 0.02f);
    const engine::Vec3 before = car->transform().position();
    bounds.onTriggerEnter(carChildCollider());

    EXPECT_EQ(car->transform().position(), before);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_THAT(log.lines().back().text, HasSubstr("spawn point"));
}

// ---- Props ---------------------------------------------------------------------------

TEST_F(DriftFixture, APropStartsAsleepAndStaysPutUntilHit) {
    engine::SceneObject& cone = engine.createObject("Cone");
    cone.transform().setPosition({30.0f, 3.0f, 30.0f});  // in the air: awake, it would fall
    auto& coneBody = cone.addComponent<engine::RigidBody>();
    cone.addComponent<engine::BoxCollider>().size = engine::Vec3(0.4f, 0.7f, 0.4f);
    auto& prop = cone.addComponent<TX_Prop>();
    // Ten frames are 0.2 s, in which a falling body would drop about 0.2 m under normal gravity,
    // enough to fail the exact height check.
    frames(10, 0.02f);

    EXPECT_EQ(prop.rigid.get(), &coneBody);
    EXPECT_TRUE(coneBody.isSleeping());
    EXPECT_EQ(cone.transform().position().y, 3.0f);
}

TEST_F(DriftFixture, APropWithoutABodyIsLoggedAndLeftAlone) {
    auto& prop = engine.createObject("Sign").addComponent<TX_Prop>();
    frames(1, 0.02f);

    EXPECT_FALSE(prop.rigid);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_THAT(log.lines().back().text, HasSubstr("no rigid body"));
}

}  // namespace
