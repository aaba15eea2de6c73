// The crash reset: how hard a hit counts, which hits are ignored, when the
// crash sound plays, and that the running drift's coins survive.

#include "DriftFixture.h"

#include "engine/Layers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "game/options/TX_CreateAudioSource.h"

#include <algorithm>

namespace {

using drifttest::DriftFixture;

// Checks the crash reset at three depths: the strength calculation alone, collisions built by hand
// and passed to onCollisionEnter, and a hovering car that physics runs into a wall. The tests
// write points, timer and coins into the scorer first, and afterwards read what is left or count
// the sound objects under the car. The hand-built hits take effect within the call, without a
// frame in between.
const engine::Vec3 kUp{0.0f, 1.0f, 0.0f};

TEST(CollisionStrength, CountsTheNormalSpeedAndDiscountsContactsAlongTheCarsUp) {
    struct Case {
        const char* name;
        engine::Vec3 normal;
        engine::Vec3 relativeVelocity;
        float strength;
    };
    const float tilt = 0.5f;  // cosine between the normal and up: 60 degrees
    // Unit length, as 0.25 + 0.75 = 1, with z about -0.866. The slanted case then has a normal
    // speed of 10 x 0.866 = 8.66, and the factor 1 - 0.5 halves it to 4.33.
    const engine::Vec3 tilted{0.0f, tilt, -std::sqrt(1.0f - tilt * tilt)};
    const Case cases[] = {
        {"head-on keeps its full normal speed", {0, 0, -1}, {0, 0, -12}, 12.0f},
        {"only the part along the normal counts", {0, 0, -1}, {3, 0, -4}, 4.0f},
        {"a landing on flat ground counts for nothing", {0, 1, 0}, {0, -15, 0}, 0.0f},
        {"a roof hit counts for nothing", {0, -1, 0}, {0, 15, 0}, 0.0f},
        {"a slanted contact is scaled by 1 - |up . n|", tilted, {0, 0, -10}, 0.5f * 10.0f * tilted.z * -1.0f},
        {"a negligible velocity counts for nothing", {0, 0, -1}, {0, 0, -0.000005f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(TX_PlayerManager::collisionStrength(c.normal, kUp, c.relativeVelocity), c.strength, 1e-5f);
    }
}

class CrashResetTest : public DriftFixture {
protected:
    engine::AudioClip crashClip;
    engine::SceneObject& barrier = engine.createObject("Barrier");

    CrashResetTest() {
        crashClip.length = 1.0f;
        settings->crashedAudioClips = {&crashClip};
        hover();
    }

    // A running drift with points, a timer in its grace and pending coins.
    void runningDrift(float points) {
        scorer->currentDriftPoints = points;
        // Between driftTime (3 s) and the timer limit (4.5 s), so a frame run after this would not
        // bank the drift at once.
        scorer->totalDriftTime = 4.0f;
        scorer->currentDriftCoins = 1.25f;
    }

    // A head-on hit of the barrier at this speed, m/s.
    void hitHeadOn(float speed) {
        engine::Collision collision;
        collision.object = &barrier;
        // Normal and velocity both lie along -z and the hovering car is level, so nothing is
        // discounted and the strength equals speed: 5 gives exactly 5, the edge the tests below
        // probe.
        collision.relativeVelocity = {0.0f, 0.0f, -speed};
        collision.contactCount = 1;
        collision.contacts[0].normal = {0.0f, 0.0f, -1.0f};
        scorer->onCollisionEnter(collision);
    }

    // No container yet counts as zero, so this can be called before the first sound. The name
    // filter leaves out any other sound kept in the same container.
    int crashSounds() const {
        const engine::SceneObject* container = car->transform().find(TX_CreateAudioSource::kContainerName);
        if (container == nullptr) return 0;
        const auto& children = container->transform().children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const engine::SceneObject* o) {
            return o->name() == "Crashed SFX" && o->getComponent<engine::AudioSource>() != nullptr;
        }));
    }
};

TEST_F(CrashResetTest, AHitFromMinimumCollisionOnWipesTheDriftButNotItsCoins) {
    struct Case {
        const char* name;
        float speed;
        int barrierLayer;
        bool resetEnabled;
        bool wipes;
    };
    const int prop = engine.layers().index("Prop");
    ASSERT_TRUE(settings->ignoreLayers.contains(prop));
    const Case cases[] = {
        {"exactly minimumCollision counts", 5.0f, engine::Layers::kDefault, true, true},
        {"just below minimumCollision is soft", 4.99f, engine::Layers::kDefault, true, false},
        {"an ignored layer never counts", 50.0f, prop, true, false},
        {"resets switched off", 50.0f, engine::Layers::kDefault, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barrier.setLayer(c.barrierLayer);
        settings->resetDriftPointsAfterCollision = c.resetEnabled;
        runningDrift(500.0f);
        // Sounds from earlier cases may still hang under the car, so the cases compare the
        // difference.
        const int soundsBefore = crashSounds();
        hitHeadOn(c.speed);

        EXPECT_EQ(scorer->currentDriftPoints, c.wipes ? 0.0f : 500.0f);
        EXPECT_EQ(scorer->totalDriftTime, c.wipes ? 0.0f : 4.0f);
        EXPECT_EQ(scorer->currentDriftCoins, 1.25f);
        EXPECT_EQ(crashSounds() - soundsBefore, c.wipes ? 1 : 0);
    }
}

TEST_F(CrashResetTest, TheCrashSoundNeedsMoreThanTenPointsAndAClip) {
    struct Case {
        const char* name;
        float points;
        bool withClip;
        int sounds;
    };
    const Case cases[] = {
        {"ten points are too few", 10.0f, true, 0},
        {"more than ten points play it", 10.5f, true, 1},
        {"no clip in the settings plays nothing", 500.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clips are not put back, so a case without a clip has to stay last.
        if (!c.withClip) settings->crashedAudioClips.clear();
        runningDrift(c.points);
        const int soundsBefore = crashSounds();
        hitHeadOn(20.0f);

        EXPECT_EQ(crashSounds() - soundsBefore, c.sounds);
        EXPECT_EQ(scorer->currentDriftPoints, 0.0f) << "the drift is reset with or without a sound";
    }
}

TEST_F(CrashResetTest, TheCrashSoundIsAFlatOneShotOnTheCar) {
    runningDrift(500.0f);
    hitHeadOn(20.0f);
    const engine::SceneObject* sound = car->transform().find(std::string(TX_CreateAudioSource::kContainerName) + "/Crashed SFX");
    ASSERT_NE(sound, nullptr);
    const auto* source = sound->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), &crashClip);
    EXPECT_FLOAT_EQ(source->volume(), 0.75f);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->spatialBlend(), 0.0f);
}

TEST_F(CrashResetTest, PendingCoinsOfACrashedDriftAreBankedRoundedWithTheNextDrift) {
    runningDrift(500.0f);
    // Chosen on the edge of rounding: 2.5 alone would bank as 2, halves going to even, while the
    // tiny gain of the next drift tips it to 3. The result proves both parts were added before
    // rounding.
    scorer->currentDriftCoins = 2.5f;
    hitHeadOn(20.0f);
    frames(1);  // no points left, nothing to bank; the multiplier falls back
    EXPECT_EQ(scorer->currentMP, 2);
    EXPECT_EQ(scorer->totalDriftCoins, 0.0f);
    EXPECT_EQ(scorer->currentDriftCoins, 2.5f);

    // The next drift scores one frame (0.5 points, 0.0005 coins) and dies down.
    slide(30.0f);
    // Twelve frames of 0.25 s bring the timer from 0 to exactly driftTime, and that last frame
    // scores 0.25 x multiplier 2 x rate 1 = 0.5 points, worth 0.5 / 1000 coins.
    frames(12);
    stop();
    // The first of these takes the timer to 2.75, below driftTime, and banks; the others are
    // margin.
    frames(8);
    EXPECT_EQ(scorer->totalDriftPoints, 0.5f);
    EXPECT_EQ(scorer->totalDriftCoins, 3.0f);  // round(2.5005)
    EXPECT_EQ(scorer->currentDriftCoins, 0.0f);
}

// A real hit: the hovering car runs nose first into the track's wall.
TEST_F(CrashResetTest, DrivingIntoAWallResetsTheDriftUnlessTheWallIsOnAnIgnoredLayer) {
    struct Case {
        const char* name;
        const char* layer;
        bool wipes;
    };
    const Case cases[] = {{"a wall counts", "Ground", true}, {"an ignored layer", "Prop", false}};
    engine::SceneObject* wall = engine.findObject("Obstacles/Wall");
    ASSERT_NE(wall, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall->setLayer(engine.layers().index(c.layer));
        hover({-120.0f, 0.5f, 30.0f});
        runningDrift(500.0f);
        // Gives the full 1.5 s of grace. The run of 6.9 m at 12 m/s and the ten frames after it
        // take about 0.78 s, so the timer stays above driftTime and the 500 points are not banked
        // on the way.
        scorer->totalDriftTime = timerLimit();
        body().setVelocity({0.0f, 0.0f, 12.0f});
        const float wallFace = 39.5f - 2.1f;  // the car's nose is 2.1 m ahead of its root
        while (car->transform().position().z < wallFace - 0.5f && scorer->currentDriftPoints > 0.0f) frames(1, 0.02f);
        frames(10, 0.02f);  // into the wall

        // With no wall the ten frames would carry the car another 2.4 m, well past this bound, so
        // a wall on an ignored layer must still stop it.
        EXPECT_LT(car->transform().position().z, wallFace + 0.2f) << "the wall stopped the car";
        EXPECT_EQ(scorer->currentDriftPoints, c.wipes ? 0.0f : 500.0f);
        EXPECT_EQ(scorer->currentDriftCoins, 1.25f);
    }
}

}  // namespace
