// How a voice is mixed, without a device: linear distance rolloff, the spatial
// blend, pitch holding, the Doppler shift and the velocities it reads, the
// filter shelves and the first enabled filter.

#include "tests/engine/EngineFixture.h"

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/VoiceMix.h"

#include <limits>

namespace {

using engine::FilterShape;

// Distances in metres and the gain expected from them, from 1 at full volume to 0 at silence.
struct DistanceCase {
    float distance, minDistance, maxDistance, gain;
};

// Between the limits the gain is (maximum - distance) / (maximum - minimum): at 6 m in 1..11 m
// that is 5 / 10 = 0.5.
TEST(DistanceGainTest, FullInsideTheMinimumLinearToSilenceAtTheMaximum) {
    // The limits may be the wrong way round, as in 5..2 m. The gain then steps from full to
    // silence with no slope between, so 3 m gives 1 and 6 m gives 0. A distance that is not a
    // number counts as full volume.
    const DistanceCase cases[] = {
        {0.5f, 1.0f, 11.0f, 1.0f},  {1.0f, 1.0f, 11.0f, 1.0f},  {6.0f, 1.0f, 11.0f, 0.5f},
        {11.0f, 1.0f, 11.0f, 0.0f}, {50.0f, 1.0f, 11.0f, 0.0f}, {25.0f, 0.0f, 50.0f, 0.5f},
        {0.0f, 0.0f, 50.0f, 1.0f},  {3.0f, 5.0f, 2.0f, 1.0f},   {6.0f, 5.0f, 2.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 10.0f, 1.0f},
    };
    for (const DistanceCase& c : cases)
        EXPECT_FLOAT_EQ(engine::distanceGain(c.distance, c.minDistance, c.maxDistance), c.gain)
            << c.distance << " m in " << c.minDistance << ".." << c.maxDistance;
}

TEST(FilterShapeTest, ShelfGainsFollowTheCutoffWithinZeroToOne) {
    // 0.7071 is one over the square root of two, a drop of 3 dB. The low-pass reaches it at a
    // cutoff of 5000 Hz and the high-pass at 250 Hz.
    EXPECT_NEAR(FilterShape::lowPassTrebleGain(5000.0f), 0.7071f, 1e-4f);
    EXPECT_NEAR(FilterShape::highPassBassGain(250.0f), 0.7071f, 1e-4f);
    EXPECT_LT(FilterShape::lowPassTrebleGain(500.0f), FilterShape::lowPassTrebleGain(2000.0f));
    EXPECT_GT(FilterShape::lowPassTrebleGain(22000.0f), 0.97f);
    EXPECT_LT(FilterShape::highPassBassGain(5000.0f), FilterShape::highPassBassGain(500.0f));
    EXPECT_GT(FilterShape::highPassBassGain(10.0f), 0.99f);
    // Nonsense cutoffs: a low-pass at 0 Hz cuts all treble, a high-pass there nothing.
    EXPECT_FLOAT_EQ(FilterShape::lowPassTrebleGain(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FilterShape::highPassBassGain(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(FilterShape::lowPassTrebleGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

struct DopplerCase {
    const char* name;
    engine::Vec3 sourceVelocity;    // the source stands 10 m ahead of the listener
    engine::Vec3 listenerVelocity;
    float level;
    float factor;
};

// The factor is (343 + listener's approach) / (343 - source's approach), with 343 m/s as the speed
// of sound and the level scaling the speeds. Half level turns 34.3 m/s into 17.15. An approach at
// 1000 m/s is held at 171.5, so the factor stops at 343 / 171.5 = 2 instead of dividing by zero or
// turning negative.
TEST(DopplerFactorTest, ApproachRaisesRecessionLowersSidewaysAndLevelZeroLeaveAlone) {
    const DopplerCase cases[] = {
        {"SourceApproaching", {0, 0, -34.3f}, {0, 0, 0}, 1.0f, 343.0f / (343.0f - 34.3f)},
        {"SourceReceding", {0, 0, 34.3f}, {0, 0, 0}, 1.0f, 343.0f / (343.0f + 34.3f)},
        {"ListenerApproaching", {0, 0, 0}, {0, 0, 34.3f}, 1.0f, (343.0f + 34.3f) / 343.0f},
        {"Sideways", {34.3f, 0, 0}, {0, 0, 0}, 1.0f, 1.0f},
        {"LevelZero", {0, 0, -34.3f}, {0, 0, 0}, 0.0f, 1.0f},
        {"HalfLevel", {0, 0, -34.3f}, {0, 0, 0}, 0.5f, 343.0f / (343.0f - 17.15f)},
        {"FasterThanSoundIsKeptAtHalfOfIt", {0, 0, -1000.0f}, {0, 0, 0}, 1.0f, 2.0f},
    };
    for (const DopplerCase& c : cases) {
        const engine::ListenerPose listener{{0, 0, 0}, engine::identityRotation(), c.listenerVelocity};
        // The source is 10 m along +z, so a negative z velocity brings it nearer, while for the
        // listener at the origin a positive one does.
        EXPECT_NEAR(engine::dopplerFactor({0, 0, 10}, c.sourceVelocity, listener, c.level), c.factor, 1e-4f) << c.name;
    }
}

TEST(MotionTest, SteadyMovesGiveTheirVelocityAndATeleportStartsFromRest) {
    engine::Motion motion;
    // 0.2 m in each 0.02 s step is 10 m/s, and the last step ends at x = 12.
    for (int frame = 0; frame <= 60; ++frame) motion.moveTo({0.2f * frame, 0, 0}, 0.02f);  // 10 m/s
    EXPECT_NEAR(motion.velocity().x, 10.0f, 0.01f);
    // The jump from 12 m to 500 m would mean 24400 m/s. Taken as a real speed it would bend the
    // pitch wildly, so the motion has to restart from zero.
    motion.moveTo({500, 0, 0}, 0.02f);
    EXPECT_EQ(motion.velocity(), engine::Vec3(0.0f));
    motion.moveTo({500, 0, 0}, 0.0f);  // no game time passed (time scale 0): nothing to learn
    EXPECT_EQ(motion.velocity(), engine::Vec3(0.0f));
}

// The members are initialized in the order written, so the speaker exists before its source is
// added, and both come after the engine of the base class.
class VoiceMixTest : public enginetest::EngineFixture {
protected:
    engine::SceneObject& speaker = engine.createObject("Speaker");
    engine::AudioSource& source = speaker.addComponent<engine::AudioSource>();
    engine::ListenerPose listener;
};

struct BlendCase {
    const char* name;
    float blend;
    float gain;       // at 6 m in 1..11 m
    bool positional;
};

// The gain is 1 - blend * (1 - distance gain). The distance gain at 6 m in 1..11 m is 0.5, so a
// blend of 0.4 gives 0.8 and a blend of 0.5 gives 0.75. The voice gets a place in space from a
// blend of 0.5 on.
TEST_F(VoiceMixTest, TheSpatialBlendMixesFlatAndDistanceGainAndPlacesFromHalf) {
    const BlendCase cases[] = {{"Flat", 0.0f, 1.0f, false},
                               {"JustBelowHalf", 0.4f, 0.8f, false},
                               {"Half", 0.5f, 0.75f, true},
                               {"Positional", 1.0f, 0.5f, true}};
    speaker.transform().setPosition({0, 0, 6});
    source.setMinDistance(1.0f);
    source.setMaxDistance(11.0f);
    source.setVolume(1.0f);
    for (const BlendCase& c : cases) {
        source.setSpatialBlend(c.blend);
        const engine::VoiceMix mix = engine::VoiceMix::of(source, listener);
        EXPECT_NEAR(mix.gain, c.gain, 1e-5f) << c.name;
        EXPECT_EQ(mix.positional, c.positional) << c.name;
    }
    source.setSpatialBlend(1.0f);
    // The engine's +z points ahead, while OpenAL looks along -z, so z changes its sign on the way
    // to the device.
    EXPECT_EQ(engine::VoiceMix::of(source, listener).position, engine::Vec3(0, 0, -6)) << "device frame: z negated";
}

// A negative pitch plays at the rate of its magnitude, and a large one is capped at kMaxPitch.
// Zero and not-a-number hold the voice, with the rate left at 1 so that the device still gets a
// usable value.
TEST_F(VoiceMixTest, PitchMagnitudeIsTheRateAndZeroHolds) {
    const struct {
        float pitch, rate;
        bool holds;
    } cases[] = {{1.5f, 1.5f, false},
                 {-2.0f, 2.0f, false},
                 {100.0f, engine::VoiceMix::kMaxPitch, false},
                 {0.0f, 1.0f, true},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f, true}};
    for (const auto& c : cases) {
        source.setPitch(c.pitch);
        const engine::VoiceMix mix = engine::VoiceMix::of(source, listener);
        EXPECT_FLOAT_EQ(mix.rate, c.rate) << c.pitch;
        EXPECT_EQ(mix.holds, c.holds) << c.pitch;
    }
}

TEST_F(VoiceMixTest, TheFirstEnabledFilterOfEachKindShapesTheVoice) {
    EXPECT_TRUE(FilterShape::of(speaker).bypassed());
    auto& disabledLow = speaker.addComponent<engine::AudioLowPassFilter>();
    // The disabled filter comes first on the object and keeps its own cutoff. Finding the gain for
    // 1000 Hz below shows that the search passed over it and took the second one.
    disabledLow.setEnabled(false);
    auto& low = speaker.addComponent<engine::AudioLowPassFilter>();
    low.cutoffFrequency = 1000.0f;
    FilterShape shape = FilterShape::of(speaker);
    EXPECT_TRUE(shape.lowPass);
    EXPECT_FALSE(shape.highPass);
    EXPECT_FLOAT_EQ(shape.trebleGain, FilterShape::lowPassTrebleGain(1000.0f));

    speaker.addComponent<engine::AudioHighPassFilter>().cutoffFrequency = 800.0f;
    // The shape is a copy of the settings at the time of the call, so it has to be worked out
    // again to take in the high-pass just added.
    shape = FilterShape::of(speaker);
    EXPECT_TRUE(shape.lowPass && shape.highPass);
    EXPECT_FLOAT_EQ(shape.bassGain, FilterShape::highPassBassGain(800.0f));
}

}  // namespace
