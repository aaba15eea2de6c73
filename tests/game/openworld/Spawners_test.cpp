// The random object spawner and its caller, and the sound zone.

#include "tests/game/openworld/MissionFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/openworld/AudioTrigger.h"
#include "game/openworld/RandomObjectSpawner.h"
#include "game/openworld/SpawnCaller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace missiontest {
namespace {

using Spawners = MissionFixture;

// The spawner makes one object in its first frame and another for each CallSpawn, so one frame and
// 30 calls give 31 children. The calls run with no frame between them, so each object must exist
// as soon as its call returns.
TEST_F(Spawners, SpawnOnceAtStartAndOncePerCallAsChildrenPlacedRelativeToTheSpawner) {
    engine::SceneObject& spot = engine.createObject("Spot");
    spot.transform().setPositionAndRotation({10.0f, 0.0f, 20.0f}, engine::fromEuler({0.0f, 90.0f, 0.0f}));
    auto& spawner = spot.addComponent<RandomObjectSpawner>();
    spawner.obj = {engine.assets().findTemplate("PropCrateStack"), engine.assets().findTemplate("PropBarrel")};
    auto& caller = engine.createObject("Caller").addComponent<SpawnCaller>();
    caller.spawner = &spawner;
    frames(1);
    ASSERT_EQ(spot.transform().children().size(), 1u);
    // A spawner away from the origin and turned by 90 degrees shows that the new object sits at
    // the spawner's own position, not at the world origin.
    EXPECT_LT(engine::distance(spot.transform().children()[0]->transform().position(), {10.0f, 0.0f, 20.0f}), 1e-4f);

    std::set<std::string> chosen;
    for (int call = 0; call < 30; ++call) caller.CallSpawn();
    for (const engine::SceneObject* child : spot.transform().children()) chosen.insert(child->name());
    EXPECT_EQ(spot.transform().children().size(), 31u);
    // The set folds repeated names together. If both templates are equally likely, the chance that
    // 31 picks miss one of them is about one in a billion.
    EXPECT_EQ(chosen, (std::set<std::string>{"PropCrateStack(Clone)", "PropBarrel(Clone)"}));
}

TEST_F(Spawners, NothingIsSpawnedWithoutTemplatesOrFromAnEmptyOne) {
    engine::SceneObject& none = engine.createObject("None");
    none.addComponent<RandomObjectSpawner>();
    engine::SceneObject& empty = engine.createObject("Empty");
    // A list holding one null entry, as opposed to the empty list above.
    empty.addComponent<RandomObjectSpawner>().obj = {nullptr};
    frames(1);
    EXPECT_TRUE(none.transform().children().empty());
    EXPECT_TRUE(empty.transform().children().empty());

    // This caller has no spawner, so the call only has to log that none is assigned.
    engine.createObject("Lonely").addComponent<SpawnCaller>().CallSpawn();
    EXPECT_TRUE(log.contains("Spawner не назначен!"));
}

// The slider's own tag decides, not its parent's: the parent is tagged "Player" in each run, yet
// the untagged slider leaves the zone silent.
TEST_F(Spawners, ASoundZonePlaysForAPlayerTaggedColliderOnlyAndNotAgainWhilePlaying) {
    engine::AudioClip clip;
    clip.length = 3.0f;
    engine::SceneObject& zone = engine.createObject("SoundZone");
    zone.transform().setPosition({0.0f, 1.0f, 10.0f});
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4.0f, 4.0f, 4.0f};
    auto& sound = zone.addComponent<AudioTrigger>();
    sound.audioClip = &clip;
    frames(1);
    // The test adds no source itself; it must be there after the first frame, and the assertion
    // stops the test before a missing one is used.
    ASSERT_TRUE(sound.audioSource);
    EXPECT_FALSE(sound.audioSource->isPlaying()) << "nothing plays at start";

    // A box sliding through, untagged under a parent tagged "Player", then one tagged itself.
    auto slideThrough = [&](const char* ownTag) {
        engine::SceneObject& parent = engine.createObject("Carrier");
        parent.setTag("Player");
        engine::SceneObject& slider = engine.createObject("Slider", &parent);
        slider.setTag(ownTag);
        // Starts 4 units short of the zone's near face at z = 8, so at 10 units per second its
        // centre gets there after about 0.4 s.
        slider.transform().setPosition({0.0f, 1.0f, 4.0f});
        auto& body = slider.addComponent<engine::RigidBody>();
        body.useGravity = false;
        body.setVelocity({0.0f, 0.0f, 10.0f});
        slider.addComponent<engine::BoxCollider>();
        frames(60);
        engine.destroy(parent);
        frames(1);
    };
    slideThrough("Untagged");
    EXPECT_FALSE(sound.audioSource->isPlaying());
    slideThrough("Player");
    EXPECT_TRUE(sound.audioSource->isPlaying());
    // The slides are identical, so a clip restarted by the second entry would end up at about this
    // same time again; only one that kept playing gets further.
    const float playedFor = sound.audioSource->time();
    slideThrough("Player");
    EXPECT_GT(sound.audioSource->time(), playedFor) << "a second entry does not restart the clip";
}

}  // namespace
}  // namespace missiontest
