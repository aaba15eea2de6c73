// Audio sources: how long a clip counts as playing in game time, one-shots,
// stopping, play on creation, refusals, and the effective volume.

#include "tests/engine/EngineFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using enginetest::EngineFixture;
using ::testing::HasSubstr;

// The length is set by hand, so the expected playing times follow from this number and not from a
// sound file.
engine::AudioClip makeClip(float length, const char* file) {
    engine::AudioClip clip;
    clip.length = length;
    clip.file = file;
    return clip;
}

// Every test starts with a source on "Speaker", a child of "Rig". The parent is there so that
// switching off an ancestor can be tested. Members are initialised in the order they are declared,
// so rig has to stay above speaker, and speaker above source.
class AudioSourceTest : public EngineFixture {
protected:
    // Tolerance for positions measured after whole frames: one frame of 0.02 s plus 1 ms for
    // rounding.
    static constexpr float kOneFrame = kFrameSeconds + 0.001f;

    engine::AudioClip oneSecond = makeClip(1.0f, "one.wav");
    engine::AudioClip halfSecond = makeClip(0.5f, "half.wav");
    engine::SceneObject& rig = engine.createObject("Rig");
    engine::SceneObject& speaker = engine.createObject("Speaker", &rig);
    engine::AudioSource& source = speaker.addComponent<engine::AudioSource>();

    // Installed at the first call, adopting the sources and listeners made
    // before, as a composition root that installs it late would.
    engine::AudioSystem& audio() {
        engine::AudioSystem* installed = engine.find<engine::AudioSystem>();
        return installed != nullptr ? *installed : engine.install<engine::AudioSystem>(engine);
    }
    // Matches a fragment of the text, case-sensitively, and only at warning level: the same words
    // logged at another level do not count.
    bool warned(const char* fragment) const {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

// --- How long a clip plays ----------------------------------------------------

struct PlayingCase {
    const char* name;
    bool loop;
    float pitch;
    float timeScale;
    // Measured before the time scale is applied: 1.9 s at scale 0.5 is 0.95 s of game time.
    float realSeconds;
    bool playing;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PlayingStateTest : public AudioSourceTest, public ::testing::WithParamInterface<PlayingCase> {};

TEST_P(PlayingStateTest, TheClipPlaysForItsLengthOverPitchInGameTime) {
    const PlayingCase& c = GetParam();
    engine.time().setTimeScale(c.timeScale);
    source.setClip(&oneSecond);
    source.setLoop(c.loop);
    source.setPitch(c.pitch);
    source.play();
    // Rounded to whole frames: 0.9 s becomes 45 frames of 0.02 s.
    seconds(c.realSeconds);
    EXPECT_EQ(source.isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayingStateTest,
    ::testing::Values(PlayingCase{"PlaysUntilItsLength", false, 1.0f, 1.0f, 0.9f, true},
                      PlayingCase{"EndsAfterItsLength", false, 1.0f, 1.0f, 1.1f, false},
                      PlayingCase{"LoopsNeverEnd", true, 1.0f, 1.0f, 5.0f, true},
                      PlayingCase{"DoublePitchStillPlaysBeforeHalfTheLength", false, 2.0f, 1.0f, 0.4f, true},
                      PlayingCase{"DoublePitchEndsAfterHalfTheLength", false, 2.0f, 1.0f, 0.6f, false},
                      PlayingCase{"HalfPitchStillPlaysBeforeTwiceTheLength", false, 0.5f, 1.0f, 1.9f, true},
                      PlayingCase{"HalfPitchEndsAfterTwiceTheLength", false, 0.5f, 1.0f, 2.1f, false},
                      PlayingCase{"NegativePitchPlaysAtItsMagnitude", false, -2.0f, 1.0f, 0.6f, false},
                      PlayingCase{"PitchZeroHoldsThePosition", false, 0.0f, 1.0f, 5.0f, true},
                      PlayingCase{"TimeScaleZeroFreezesPlayback", false, 1.0f, 0.0f, 5.0f, true},
                      PlayingCase{"HalfTimeScaleStillPlaysBeforeTwiceTheLength", false, 1.0f, 0.5f, 1.9f, true},
                      PlayingCase{"HalfTimeScaleEndsAfterTwiceTheLength", false, 1.0f, 0.5f, 2.1f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ThePositionAdvancesWrapsWhenLoopingAndResetsAtTheEnd) {
    source.setClip(&oneSecond);
    source.play();
    seconds(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, kOneFrame);

    // Looping is switched on in mid-play without restarting the clip: 0.5 + 1.0 = 1.5 s, which
    // wraps to 0.5 s.
    source.setLoop(true);
    seconds(1.0f);
    EXPECT_NEAR(source.time(), 0.5f, kOneFrame);

    // Without looping, 0.5 + 0.6 = 1.1 s passes the end. The position then goes back to exactly 0
    // rather than staying at the length.
    source.setLoop(false);
    seconds(0.6f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

// Plays its object's source during its first frame hook.
class PlaysInFrameHook : public engine::Component {
public:
    // Needs an AudioSource on the same object, as the lookup is used without a null check. The
    // flag limits the call to the first frame, so later frames show plain playback.
    void onFrame() override {
        if (!played) object().getComponent<engine::AudioSource>()->play();
        played = true;
    }
    bool played = false;
};

TEST_F(AudioSourceTest, ASoundStartedDuringAFrameBeginsToAdvanceInTheNextFrame) {
    source.setClip(&oneSecond);
    speaker.addComponent<PlaysInFrameHook>();
    // The clip starts inside this frame, and the frame's own 0.02 s is not credited to it. The
    // position is therefore still 0 afterwards and exactly one frame long after the next.
    frames(1);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    frames(1);
    EXPECT_NEAR(source.time(), kFrameSeconds, 1e-6f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    source.setClip(&oneSecond);
    source.play();
    seconds(0.2f);
    const float mainTime = source.time();
    // The same clip twice gives two separate one-shots; the second does not replace the first.
    source.playOneShot(&halfSecond);
    source.playOneShot(&halfSecond, 0.5f);
    EXPECT_EQ(source.playingOneShotCount(), 2);
    EXPECT_EQ(source.time(), mainTime);  // the main clip was not restarted

    // 0.6 s outlasts the half-second one-shots, while the main clip is only at about 0.8 s of its
    // 1 s.
    seconds(0.6f);
    EXPECT_EQ(source.playingOneShotCount(), 0);
    EXPECT_TRUE(source.isMainClipPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlayingUntilItEnds) {
    source.playOneShot(&halfSecond);
    // isPlaying() covers the main clip and the one-shots together, isMainClipPlaying() the main
    // clip alone. No clip is set on the source here, and a one-shot does not need one.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.isMainClipPlaying());
    seconds(0.6f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheMainClipAndEveryOneShot) {
    source.setClip(&oneSecond);
    source.play();
    source.playOneShot(&halfSecond);
    // No frame runs before the checks, so stop() has to take effect at once.
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingOneShotCount(), 0);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheMainClipButNotTheOneShots) {
    source.setClip(&oneSecond);
    source.play();
    source.playOneShot(&halfSecond);
    // Setting a different clip ends the main one and does not start the new one. The one-shot
    // plays on, since it was given its own clip.
    source.setClip(&halfSecond);
    EXPECT_FALSE(source.isMainClipPlaying());
    EXPECT_EQ(source.playingOneShotCount(), 1);
}

struct SwitchOffCase {
    const char* name;
    std::function<void(engine::AudioSource&)> switchOff;
};

class SwitchOffTest : public AudioSourceTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffTest, SwitchingTheSourceOffStopsEverythingItPlays) {
    source.setClip(&oneSecond);
    source.setLoop(true);
    source.play();
    source.playOneShot(&halfSecond);
    // The source is looping and no frame follows, so nothing can have ended by itself: the switch
    // must stop the main clip and the one-shot within the call.
    GetParam().switchOff(source);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingOneShotCount(), 0);
}

// The last case deactivates "Rig" and leaves the speaker and its source untouched, so the change
// has to reach the source down the hierarchy.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOffTest,
    ::testing::Values(
        SwitchOffCase{"DisablingTheSource", [](engine::AudioSource& s) { s.setEnabled(false); }},
        SwitchOffCase{"DeactivatingItsObject", [](engine::AudioSource& s) { s.object().setActive(false); }},
        SwitchOffCase{"DeactivatingAParent",
                      [](engine::AudioSource& s) { s.object().transform().parent()->setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlayOnCreationPlaysWhenTheSourceBecomesActiveAndAgainAfterADisable) {
    // Play on creation acts when a source becomes active. With the object inactive, the clips and
    // the flag can be set before that moment. The two sources differ in the flag alone, which also
    // shows that it is on by default.
    speaker.setActive(false);
    auto& waiting = speaker.addComponent<engine::AudioSource>();
    waiting.setClip(&oneSecond);
    auto& silent = speaker.addComponent<engine::AudioSource>();
    silent.setClip(&oneSecond);
    silent.setPlayOnCreation(false);

    speaker.setActive(true);
    EXPECT_TRUE(waiting.isPlaying());
    EXPECT_FALSE(silent.isPlaying());

    seconds(0.5f);
    // Disabling at 0.5 s drops the position, and enabling starts the clip anew from 0 instead of
    // resuming it.
    waiting.setEnabled(false);
    waiting.setEnabled(true);
    EXPECT_TRUE(waiting.isPlaying());
    EXPECT_EQ(waiting.time(), 0.0f);
}

struct RefusalCase {
    const char* name;
    // Applied before the attempt, so the source is already off when it is asked to play.
    bool disable;
    std::function<void(engine::AudioSource&, const engine::AudioClip&)> attempt;
    // A fragment that the warning must contain.
    const char* reason;
};

class RefusalTest : public AudioSourceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, NothingPlaysAndAWarningSaysWhy) {
    const RefusalCase& c = GetParam();
    if (c.disable) source.setEnabled(false);
    c.attempt(source, oneSecond);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(warned(c.reason)) << ::testing::PrintToString(log.texts());
    // The warning also has to name the object in quotes, so that the source concerned can be found
    // in a scene.
    EXPECT_TRUE(warned("\"Speaker\""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"PlayWithoutAClip", false,
                                  [](engine::AudioSource& s, const engine::AudioClip&) { s.play(); }, "no clip"},
                      RefusalCase{"PlayWhileDisabled", true,
                                  [](engine::AudioSource& s, const engine::AudioClip& clip) {
                                      // With a clip set, a missing clip cannot be the cause, which
                                      // leaves the disabled state as the reason for the refusal.
                                      s.setClip(&clip);
                                      s.play();
                                  },
                                  "not active and enabled"},
                      RefusalCase{"OneShotWithoutAClip", false,
                                  [](engine::AudioSource& s, const engine::AudioClip&) { s.playOneShot(nullptr); },
                                  "no clip"},
                      RefusalCase{"OneShotWhileDisabled", true,
                                  [](engine::AudioSource& s, const engine::AudioClip& clip) { s.playOneShot(&clip); },
                                  "not active and enabled"}),
    [](const auto& info) { return std::string(info.param.name); });

// The negative length is reported before any frame runs, and one frame later the source no longer
// counts as playing.
TEST_F(AudioSourceTest, AClipWithABrokenLengthIsReportedAndPlaysAsSilence) {
    engine::AudioClip broken = makeClip(-2.0f, "broken.wav");
    source.setClip(&broken);
    source.play();
    EXPECT_TRUE(warned("invalid length"));
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

// --- Volume and the listener --------------------------------------------------

constexpr float kNoGroup = -1.0f;

struct VolumeCase {
    const char* name;
    float volume;
    float listenerVolume;
    bool ignoreListenerVolume;
    float groupVolume;  // kNoGroup: the default output
    float expected;
};

class EffectiveVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectiveVolumeTest, VolumeTimesListenerUnlessIgnoredTimesGroup) {
    const VolumeCase& c = GetParam();
    engine::AudioMixerGroup group;
    // In the cases without a group this stores -1, but the group is then not attached to the
    // source, so the value has no effect. The exact comparison below works because the case holds
    // the same constant.
    group.volume = c.groupVolume;
    if (c.groupVolume != kNoGroup) source.setOutputGroup(&group);
    source.setVolume(c.volume);
    source.setIgnoreListenerVolume(c.ignoreListenerVolume);
    // This first call installs the audio system after the source exists, so every case also relies
    // on the source being adopted.
    audio().setListenerVolume(c.listenerVolume);
    EXPECT_FLOAT_EQ(source.effectiveVolume(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveVolumeTest,
    ::testing::Values(VolumeCase{"ScaledByTheListener", 0.8f, 0.5f, false, kNoGroup, 0.4f},
                      VolumeCase{"IgnoringTheListener", 0.8f, 0.5f, true, kNoGroup, 0.8f},
                      VolumeCase{"ScaledByItsGroup", 0.8f, 0.5f, false, 0.5f, 0.2f},
                      VolumeCase{"GroupStillScalesWhenTheListenerIsIgnored", 0.8f, 0.5f, true, 0.5f, 0.4f},
                      VolumeCase{"VolumeAboveOneReadsAsOne", 1.5f, 1.0f, false, kNoGroup, 1.0f},
                      VolumeCase{"NegativeVolumeReadsAsSilence", -0.5f, 1.0f, false, kNoGroup, 0.0f},
                      VolumeCase{"NaNVolumeReadsAsSilence", std::numeric_limits<float>::quiet_NaN(), 1.0f, false,
                                 kNoGroup, 0.0f},
                      VolumeCase{"GroupAboveOneReadsAsOne", 0.5f, 1.0f, false, 2.0f, 0.5f},
                      VolumeCase{"ListenerAboveOneIsClamped", 0.5f, 3.0f, false, kNoGroup, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ANonFiniteListenerVolumeIsRefusedAndThePreviousOneKept) {
    audio().setListenerVolume(0.25f);
    // Infinity is refused instead of being clamped to 1, unlike a finite value that is too large,
    // such as the 3.0 above.
    audio().setListenerVolume(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 0.25f);
    EXPECT_TRUE(warned("listener volume"));
}

struct PauseCase {
    const char* name;
    bool listenerPaused;
    bool ignoreListenerPause;
    bool advances;
};

class ListenerPauseTest : public AudioSourceTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ListenerPauseTest, APausedListenerHoldsTheSourcesThatObeyIt) {
    const PauseCase& c = GetParam();
    source.setIgnoreListenerPause(c.ignoreListenerPause);
    source.setClip(&oneSecond);
    source.play();
    source.playOneShot(&halfSecond);
    audio().setListenerPaused(c.listenerPaused);
    // 0.6 s is longer than the one-shot and shorter than the main clip. The main clip therefore
    // counts as playing in every case, held or not, and the one-shot is gone only where time
    // advanced.
    seconds(0.6f);

    EXPECT_TRUE(source.isMainClipPlaying());
    EXPECT_EQ(source.time() > 0.0f, c.advances);
    EXPECT_EQ(source.playingOneShotCount(), c.advances ? 0 : 1);
    EXPECT_EQ(source.isHeldByListenerPause(), !c.advances);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListenerPauseTest,
                         ::testing::Values(PauseCase{"Running", false, false, true},
                                           PauseCase{"Paused", true, false, false},
                                           PauseCase{"PausedButIgnored", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, UnpausingTheListenerLetsHeldSourcesGoOnWhereTheyStood) {
    source.setClip(&oneSecond);
    source.play();
    seconds(0.3f);
    const float before = source.time();
    audio().setListenerPaused(true);
    // Twice the length of the clip, so the source would have ended if the pause let time through.
    seconds(2.0f);
    // Exact, because a held source must not advance by even one frame.
    EXPECT_EQ(source.time(), before);
    audio().setListenerPaused(false);
    seconds(0.2f);
    EXPECT_NEAR(source.time(), before + 0.2f, kOneFrame);
}

}  // namespace
