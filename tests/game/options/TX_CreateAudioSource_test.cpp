// The sound emitter factory: where emitters go, how they are set up, when
// they go away, and the filter helpers.

#include "tests/engine/EngineFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "game/options/TX_CreateAudioSource.h"

#include <gmock/gmock.h>

namespace {

using enginetest::EngineFixture;
using ::testing::ElementsAre;

// Positions and directions pass through the car's rotation and its scale of 2, so they are
// compared with some room for rounding.
constexpr float kPlacementTolerance = 1e-4f;

class TX_CreateAudioSourceTest : public EngineFixture {
protected:
    // The clip lasts one second, the length that the lifetime tests below measure against.
    engine::AudioClip crash;
    engine::SceneObject& car = engine.createObject("Car");

    TX_CreateAudioSourceTest() {
        crash.length = 1.0f;
        // The car is moved, turned and scaled, so that an emitter left at the origin, or one that
        // ignores its owner's rotation or scale, does not match by accident.
        car.transform().setPosition({10.0f, 0.0f, -4.0f});
        car.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        car.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    }

    // The crash-sound shape every caller uses: a flat one-shot that goes when done.
    engine::AudioSource* crashSound(const engine::AudioClip* clip) {
        // The two zeros are the minimum and maximum distance and 0.75 is the volume. The closing
        // flags mean loop, play now and destroy when finished, in that order.
        return TX_CreateAudioSource::NewAudioSource(&car, "Crashed SFX", 0.0f, 0.0f, 0.75f, clip, false, true, true);
    }
    // Names come back in child order with duplicates kept, so comparing the list checks the number
    // of children as well as what they are called.
    std::vector<std::string> childNames(const engine::SceneObject& parent) const {
        std::vector<std::string> names;
        for (const engine::SceneObject* child : parent.transform().children()) names.push_back(child->name());
        return names;
    }
};

TEST_F(TX_CreateAudioSourceTest, EmittersOfOneOwnerShareOneContainerAtTheOwnersPlacement) {
    engine::AudioSource* first = crashSound(&crash);
    engine::AudioSource* second = crashSound(&crash);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_THAT(childNames(car), ElementsAre("All Audio Sources"));
    const engine::SceneObject& container = *car.transform().child(0);
    EXPECT_THAT(childNames(container), ElementsAre("Crashed SFX", "Crashed SFX"));
    EXPECT_EQ(first->object().transform().parent(), &container);
    EXPECT_EQ(second->object().transform().parent(), &container);
    // These are local values. A container that had kept a world scale of 1 under the car's scale
    // of 2 would show 0.5 here, and its local position would not be zero.
    EXPECT_EQ(container.transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(container.transform().localScale(), engine::Vec3(1.0f));
}

TEST_F(TX_CreateAudioSourceTest, TheEmitterStartsAtTheOwnerAndFollowsItAfterwards) {
    engine::AudioSource* source = crashSound(&crash);
    ASSERT_NE(source, nullptr);
    const engine::Transform& emitter = source->object().transform();
    EXPECT_LT(glm::distance(emitter.position(), car.transform().position()), kPlacementTolerance);
    EXPECT_LT(glm::distance(emitter.forward(), car.transform().forward()), kPlacementTolerance);

    // No frame runs between this move and the checks, so the emitter has to follow through its
    // place in the hierarchy and not through an update of its own.
    car.transform().setPosition({-3.0f, 1.0f, 7.0f});
    car.transform().setEulerAngles({0.0f, -45.0f, 0.0f});
    EXPECT_LT(glm::distance(emitter.position(), car.transform().position()), kPlacementTolerance);
    EXPECT_LT(glm::distance(emitter.forward(), car.transform().forward()), kPlacementTolerance);
}

TEST_F(TX_CreateAudioSourceTest, ThePlayedSourceCarriesTheGivenSettings) {
    // Each number differs from the others, so two swapped arguments would show. Loop is on and
    // destroy is off, the reverse of the crash sound.
    engine::AudioSource* source =
        TX_CreateAudioSource::NewAudioSource(&car, "Horn", 2.0f, 30.0f, 0.6f, &crash, true, true, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->object().name(), "Horn");
    EXPECT_EQ(source->minDistance(), 2.0f);
    EXPECT_EQ(source->maxDistance(), 30.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    EXPECT_EQ(source->clip(), &crash);
    EXPECT_TRUE(source->loop());
    // No argument sets the Doppler level; callers get 0.5 whatever they pass. The same goes for
    // the empty output group below, since this overload takes no mixer group.
    EXPECT_EQ(source->dopplerLevel(), 0.5f);
    EXPECT_TRUE(source->playOnCreation());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->outputGroup(), nullptr);
    EXPECT_EQ(source->object().getComponents<engine::AudioSource>().size(), 1u);
}

struct SpatialCase {
    const char* name;
    float minDistance;
    float maxDistance;
    // 0 plays the sound flat, without regard to position, and 1 makes it fully positional.
    float spatialBlend;
};

class SpatialBlendTest : public TX_CreateAudioSourceTest, public ::testing::WithParamInterface<SpatialCase> {};

// A single distance above zero is enough to make the sound positional, so a caller who wants a
// flat sound has to pass zero for both.
TEST_P(SpatialBlendTest, OnlyBothDistancesZeroGiveAFlatSound) {
    const SpatialCase& c = GetParam();
    engine::AudioSource* source = TX_CreateAudioSource::NewAudioSource(&car, "Sound", c.minDistance, c.maxDistance,
                                                                       1.0f, &crash, false, true, true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend(), c.spatialBlend);
}

// The name of each case becomes the suffix of its test name, so it has to be unique and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SpatialBlendTest,
                         ::testing::Values(SpatialCase{"BothZeroIs2D", 0.0f, 0.0f, 0.0f},
                                           SpatialCase{"ZeroMinimumWithAMaximumIs3D", 0.0f, 50.0f, 1.0f},
                                           SpatialCase{"AMinimumWithZeroMaximumIs3D", 5.0f, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TX_CreateAudioSourceTest, AnEmitterLivesExactlyAsLongAsItsClipInGameTime) {
    // The reference turns false once the object is gone, whereas a plain pointer could not be
    // examined after that.
    engine::ObjectRef emitter = &crashSound(&crash)->object();
    seconds(0.9f);
    ASSERT_TRUE(emitter);
    EXPECT_TRUE(emitter->getComponent<engine::AudioSource>()->isPlaying());
    // This makes 1.1 seconds in all, just past the clip's one second; the check at 0.9 shows that
    // the emitter did not go early.
    seconds(0.2f);
    EXPECT_FALSE(emitter);
}

TEST_F(TX_CreateAudioSourceTest, AnEmitterOutlivesItsClipLengthWhileTimeStandsStill) {
    // Time is stopped before the emitter is created. Its removal is timed in game time, so five
    // seconds of frames, five clip lengths, do not bring it any closer.
    engine.time().setTimeScale(0.0f);
    engine::ObjectRef emitter = &crashSound(&crash)->object();
    seconds(5.0f);
    EXPECT_TRUE(emitter);
}

// The caller still gets a usable source back, but its object is already marked for destruction, so
// the pointer must not be kept beyond the current frame.
TEST_F(TX_CreateAudioSourceTest, WithoutAClipTheEmitterGoesAtTheEndOfTheFrame) {
    engine::AudioSource* source = crashSound(nullptr);
    ASSERT_NE(source, nullptr);
    engine::ObjectRef emitter = &source->object();
    EXPECT_TRUE(emitter->isDestroyed());
    // This has to be read before the next frame runs, because the source goes away together with
    // its object.
    EXPECT_FALSE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(emitter);
}

TEST_F(TX_CreateAudioSourceTest, ALoopWithoutDestroyLivesOnAndGoesWithItsOwner) {
    engine::ObjectRef emitter =
        &TX_CreateAudioSource::NewAudioSource(&car, "Siren", 1.0f, 80.0f, 1.0f, &crash, true, true, false)->object();
    // Five seconds is five times the clip's length, so the source must have looped and no timed
    // removal can have been set up.
    seconds(5.0f);
    ASSERT_TRUE(emitter);
    EXPECT_TRUE(emitter->getComponent<engine::AudioSource>()->isPlaying());
    // The emitter sits in a container below the car, so destroying the car takes both with it; no
    // separate clean-up is needed for a looping sound.
    engine.destroy(car);
    frames(1);
    EXPECT_FALSE(emitter);
}

// The play flag decides two things at once: whether the source starts now and whether it is marked
// to play on creation. With the flag off, the caller gets a silent source to start later.
TEST_F(TX_CreateAudioSourceTest, NotPlayingNowLeavesTheSourceStoppedAndPlayOnCreationOff) {
    engine::AudioSource* source =
        TX_CreateAudioSource::NewAudioSource(&car, "Idle", 0.0f, 0.0f, 1.0f, &crash, false, false, false);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playOnCreation());
}

TEST_F(TX_CreateAudioSourceTest, TheMixerOverloadRoutesToTheGroupAndNullKeepsTheDefaultOutput) {
    engine::AudioMixerGroup effects;
    engine::AudioSource* routed =
        TX_CreateAudioSource::NewAudioSource(&effects, &car, "Routed", 0.0f, 0.0f, 1.0f, &crash, false, true, true);
    // The extra leading argument selects the mixer overload, so this null stands for the group. In
    // the shorter overload a leading null stands for the owner and nothing is created.
    engine::AudioSource* plain =
        TX_CreateAudioSource::NewAudioSource(nullptr, &car, "Plain", 0.0f, 0.0f, 1.0f, &crash, false, true, true);
    ASSERT_NE(routed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(routed->outputGroup(), &effects);
    EXPECT_EQ(plain->outputGroup(), nullptr);
}

TEST_F(TX_CreateAudioSourceTest, WithoutAnOwnerNothingIsCreatedAndAWarningSaysSo) {
    // The count covers the whole engine, so it would reveal a container left behind as well as a
    // stray emitter.
    const auto before = engine.objects().size();
    EXPECT_EQ(TX_CreateAudioSource::NewAudioSource(nullptr, "Lost", 0.0f, 0.0f, 1.0f, &crash, false, true, true),
              nullptr);
    EXPECT_EQ(engine.objects().size(), before);
    // The warning carries the emitter's name, which is what lets a maintainer find the call that
    // had no owner.
    EXPECT_TRUE(log.contains("No owner object for the sound emitter \"Lost\""));
}

TEST_F(TX_CreateAudioSourceTest, FiltersGoOnTheSourcesObjectAndOnlyWithASource) {
    engine::AudioSource* source = crashSound(&crash);
    ASSERT_NE(source, nullptr);

    // The resonance is passed as a whole number and ends up as a float on the filter; the low-pass
    // helper takes only a cutoff.
    engine::AudioHighPassFilter* highPass = TX_CreateAudioSource::NewHighPassFilter(source, 800.0f, 3);
    engine::AudioLowPassFilter* lowPass = TX_CreateAudioSource::NewLowPassFilter(source, 1200.0f);
    ASSERT_NE(highPass, nullptr);
    ASSERT_NE(lowPass, nullptr);
    EXPECT_EQ(&highPass->object(), &source->object());
    EXPECT_EQ(&lowPass->object(), &source->object());
    EXPECT_EQ(highPass->cutoffFrequency, 800.0f);
    EXPECT_EQ(highPass->highpassResonanceQ, 3.0f);
    EXPECT_EQ(lowPass->cutoffFrequency, 1200.0f);

    EXPECT_EQ(TX_CreateAudioSource::NewHighPassFilter(nullptr, 800.0f, 3), nullptr);
    EXPECT_EQ(TX_CreateAudioSource::NewLowPassFilter(nullptr, 1200.0f), nullptr);
    // There is still one filter of each kind in the whole engine, so the two calls with a null
    // source added nothing anywhere.
    EXPECT_EQ(engine.findComponents<engine::AudioHighPassFilter>().size(), 1u);
    EXPECT_EQ(engine.findComponents<engine::AudioLowPassFilter>().size(), 1u);
}

}  // namespace
