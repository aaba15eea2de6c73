// The mission zone: which objects it accepts, and its buttons through a real
// trigger contact with the player's car.

#include "tests/game/openworld/MissionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/openworld/PlayerTrigger.h"

#include <gtest/gtest.h>

#include <string>

namespace missiontest {
namespace {

// Each row sets both of the trigger's settings and the candidate's tag, and accepted is the answer
// expected for that combination. customTag matters only while reactToNonPlayerTag is on: a
// NonPlayer object is refused with the switch off and accepted with it on.
struct TagCase {
    const char* tag;
    bool reactToNonPlayerTag;
    const char* customTag;
    bool accepted;
};

TEST(PlayerTriggerTags, AcceptThePlayerAndTheCustomTagOnlyWhenAsked) {
    const TagCase cases[] = {
        {"Player", false, "NonPlayer", true},     {"Player", true, "NonPlayer", true},
        {"NonPlayer", false, "NonPlayer", false}, {"NonPlayer", true, "NonPlayer", true},
        {"Traffic", true, "Traffic", true},       {"Traffic", true, "NonPlayer", false},
        {"player", false, "NonPlayer", false},    {"Untagged", true, "NonPlayer", false},
        {"", true, "", true},
    };
    engine::Engine engine;
    engine::SceneObject& zone = engine.createObject("Zone");
    PlayerTrigger& trigger = zone.addComponent<PlayerTrigger>();
    engine::SceneObject& candidate = engine.createObject("Candidate");
    // One trigger and one candidate serve the whole table. Each row overwrites all three inputs
    // before it asks, so no row depends on the one before. The lowercase "player" row holds the
    // rule that tags compare with case.
    for (const TagCase& c : cases) {
        trigger.reactToNonPlayerTag = c.reactToNonPlayerTag;
        trigger.customTag = c.customTag;
        candidate.setTag(c.tag);
        EXPECT_EQ(trigger.CanReactToObject(candidate), c.accepted)
            << "tag \"" << c.tag << "\", custom \"" << c.customTag << "\", react " << c.reactToNonPlayerTag;
    }
}

class MissionZone : public MissionFixture {
protected:
    engine::SceneObject* missionButton = nullptr;
    engine::SceneObject* failButton = nullptr;
    PlayerTrigger* trigger = nullptr;

    // A zone around the car's spawn, its buttons as the scene authors them:
    // mission button hidden, fail button hidden.
    MissionZone() {
        missionButton = &engine.createObject("MissionButton");
        failButton = &engine.createObject("FailButton");
        missionButton->setActive(false);
        failButton->setActive(false);
        engine::SceneObject& zone = engine.createObject("MissionZone_Test");
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // With the zone at the origin, 12 m across reaches 6 m to each side. The car placed at z =
        // -12 therefore starts outside and has to cross the face at z = -6, which makes the entry
        // a real contact.
        box.size = {12.0f, 6.0f, 12.0f};
        trigger = &zone.addComponent<PlayerTrigger>();
        trigger->MissionButton = missionButton;
        trigger->FailButton = failButton;
        player->transform().setPosition({0.0f, 0.5f, -12.0f});
    }

    // Drives the car forward until the frame in which the zone hears it
    // enter; false when it never does.
    bool driveIn(const std::string& entryLine = "Объект вошел в триггер: DriftCar(Clone) (Тег: Player)") {
        for (int frame = 0; frame < 600; ++frame) {
            player->input = {.throttle = 0.6f};
            frames(1);
            if (log.contains(entryLine)) return true;
        }
        return false;
    }
};

TEST_F(MissionZone, ButtonsChangeFromTheFirstStepAfterEntryAndOnExit) {
    ASSERT_TRUE(driveIn());
    EXPECT_FALSE(missionButton->activeSelf()) << "entering alone leaves the buttons";
    // The entry frame only logs. The button appears in the frame after it, so a test that needs
    // the button must run at least one more frame once driveIn returns.
    frames(1);
    EXPECT_TRUE(missionButton->activeSelf());
    EXPECT_FALSE(failButton->activeSelf());

    // A jump to z = 80 puts the car far past the zone's far face at z = 6, so the exit comes from
    // the contact ending and not from driving out.
    player->transform().setPosition({0.0f, 0.3f, 80.0f});
    frames(2);
    EXPECT_TRUE(log.contains("Объект вышел из триггера: DriftCar(Clone) (Тег: Player)"));
    EXPECT_FALSE(missionButton->activeSelf());
    EXPECT_TRUE(failButton->activeSelf());
}

TEST_F(MissionZone, HidingTheCarForAMissionIsAnExitAndTheMissionCarInsideShowsTheButtonAgain) {
    ASSERT_TRUE(driveIn());
    frames(2);
    ASSERT_TRUE(missionButton->activeSelf());
    manager->missionCars[0].spawnPosition = {3.0f, 0.3f, 0.0f};  // inside the zone
    manager->SpawnMissionCar("van");
    // No frame runs between SpawnMissionCar and this check, so the exit has to be handled inside
    // that call, while the car is being hidden. The mission car's own entry needs the two frames
    // that follow.
    EXPECT_TRUE(failButton->activeSelf()) << "the hidden car left the zone";
    frames(2);
    EXPECT_TRUE(missionButton->activeSelf());
    EXPECT_FALSE(failButton->activeSelf());
}

TEST_F(MissionZone, JudgesTheCollidersOwnObjectNotItsParent) {
    struct Case {
        const char* parentTag;
        const char* ownTag;
        bool accepted;
    };
    const Case cases[] = {{"Player", "Untagged", false}, {"Untagged", "Player", true}};
    // The box's x is lane - 20, so the rows slide along x = 0 and x = 2, both within the zone's 6
    // m half width.
    float lane = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownTag);
        // Both rows name their object Box and the log is searched as a whole, so lines from one
        // row would otherwise count for the next.
        log.clear();
        missionButton->setActive(false);
        // A box sliding through the zone, on a child of a parent of its own.
        engine::SceneObject& parent = engine.createObject("Carrier");
        parent.setTag(c.parentTag);
        engine::SceneObject& box = engine.createObject("Box", &parent);
        box.setTag(c.ownTag);
        box.transform().setPosition({lane - 20.0f, 1.5f, -10.0f});
        auto& body = box.addComponent<engine::RigidBody>();
        body.useGravity = false;
        // At 5 m/s the box goes from z = -10 to z = 15 in 5 s, entering at -6 and leaving at 6.
        // Without gravity it keeps its height of 1.5 m all the way.
        body.setVelocity({0.0f, 0.0f, 5.0f});
        box.addComponent<engine::BoxCollider>();
        frames(250);  // 25 m: through the zone and out
        EXPECT_EQ(log.contains("Объект вошел в триггер: Box"), c.accepted);
        EXPECT_EQ(log.contains("Объект вышел из триггера: Box"), c.accepted);
        engine.destroy(parent);
        frames(1);
        lane += 2.0f;
    }
}

}  // namespace
}  // namespace missiontest
