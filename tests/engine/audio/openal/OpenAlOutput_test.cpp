// The OpenAL output on the wave writer: what plays is heard, what is paused,
// muted (listener or group), held or out of range is not, 3D sources pan to their side, the
// filters cut their band, and a missing device or file leaves one line.

#include "WaveWriterFixture.h"

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/openal/ClipBuffers.h"

#include <functional>

namespace {

using enginetest::WaveWriterFixture;

// ---- Heard or not --------------------------------------------------------

struct HearingCase {
    const char* name;
    // Runs once the looping source exists and before the recording, with the device already open.
    // Nothing plays unless it starts something.
    std::function<void(engine::AudioSystem&, engine::AudioSource&)> arrange;
    bool heard;
};

class HearingTest : public WaveWriterFixture, public ::testing::WithParamInterface<HearingCase> {};

// Every case has the same tone and source, so the arrangement alone decides what the recording
// holds.
TEST_P(HearingTest, TheRecordingHoldsTheSourceOrSilence) {
    const engine::AudioClip clip = tone(440.0f);
    engine::AudioSource& source = loopingSource(clip);
    GetParam().arrange(audio, source);
    // Recording also closes the device, so this is the level of everything mixed since SetUp
    // opened it.
    const double heard = level(record());
    // The two limits lie a factor of ten apart, so a level between them fails either way instead
    // of passing for sound or for silence.
    if (GetParam().heard)
        EXPECT_GT(heard, kAudible);
    else
        EXPECT_LT(heard, kSilent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HearingTest,
    ::testing::Values(
        HearingCase{"APlayingLoop", [](auto&, auto& s) { s.play(); }, true},
        HearingCase{"AOneShot", [](auto&, auto& s) { s.playOneShot(s.clip()); }, true},
        HearingCase{"NothingPlayed", [](auto&, auto&) {}, false},
        HearingCase{"AStoppedSource",
                    [](auto&, auto& s) {
                        // Both the loop and a one-shot are started, so stop() has to end the two
                        // of them.
                        s.play();
                        s.playOneShot(s.clip());
                        s.stop();
                    },
                    false},
        HearingCase{"APausedListener",
                    [](auto& audio, auto& s) {
                        s.play();
                        audio.setListenerPaused(true);
                    },
                    false},
        HearingCase{"ASourceThatIgnoresThePause",
                    [](auto& audio, auto& s) {
                        s.setIgnoreListenerPause(true);
                        s.play();
                        audio.setListenerPaused(true);
                    },
                    true},
        HearingCase{"AListenerAtVolumeZero",
                    [](auto& audio, auto& s) {
                        audio.setListenerVolume(0.0f);
                        s.play();
                    },
                    false},
        HearingCase{"ASourceThatIgnoresTheListenerVolume",
                    [](auto& audio, auto& s) {
                        audio.setListenerVolume(0.0f);
                        s.setIgnoreListenerVolume(true);
                        s.play();
                    },
                    true},
        HearingCase{"AnOutputGroupAtVolumeZero",
                    [](auto&, auto& s) {
                        // Static because the source is given its address and the recording is made
                        // after this lambda has returned. A local group would be gone by then.
                        static engine::AudioMixerGroup muted;
                        muted.volume = 0.0f;
                        s.setOutputGroup(&muted);
                        s.play();
                    },
                    false},
        HearingCase{"PitchZeroHolds",
                    [](auto&, auto& s) {
                        s.setPitch(0.0f);
                        s.play();
                    },
                    false},
        HearingCase{"A3DSourceBeyondItsMaximumDistance",
                    [](auto&, auto& s) {
                        // At full spatial blend the distance gain counts alone, and 30 m lies
                        // beyond the maximum of 20 m, where it is zero.
                        s.setSpatialBlend(1.0f);
                        s.setMaxDistance(20.0f);
                        s.object().transform().setPosition({0, 0, 30});
                        s.play();
                    },
                    false},
        HearingCase{"A2DSourceFarAway",
                    [](auto&, auto& s) {
                        // The same distances as in the case above, but with the spatial blend left
                        // alone, so distance must not matter.
                        s.setMaxDistance(20.0f);
                        s.object().transform().setPosition({0, 0, 30});
                        s.play();
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Panning ---------------------------------------------------------------

struct PanningCase {
    const char* name;
    engine::Vec3 sourcePosition;
    float listenerYaw;  // degrees; positive turns +z towards +x
    bool rightLouder;
};

class PanningTest : public WaveWriterFixture, public ::testing::WithParamInterface<PanningCase> {};

// Turns the listener and places the source before playing, then compares the two channels of one
// recording. The test needs no absolute level.
TEST_P(PanningTest, A3DSourceIsLouderOnItsSide) {
    const engine::AudioClip clip = tone(440.0f);
    ears.transform().setEulerAngles({0, GetParam().listenerYaw, 0});
    speaker.transform().setPosition(GetParam().sourcePosition);
    engine::AudioSource& source = loopingSource(clip);
    source.setSpatialBlend(1.0f);
    // The source stands 5 m away, well inside this minimum, so distance takes nothing off and the
    // channels differ by direction alone.
    source.setMinDistance(50.0f);
    source.play();
    const engine::WavFile wav = record();
    // Channel 0 of the stereo recording is the left one, channel 1 the right.
    const double left = enginetest::rmsLevel(wav, 0), right = enginetest::rmsLevel(wav, 1);
    if (GetParam().rightLouder)
        EXPECT_GT(right, 1.5 * left) << "left " << left << ", right " << right;
    else
        EXPECT_GT(left, 1.5 * right) << "left " << left << ", right " << right;
}

// At yaw 0 the listener faces +z with +x on the right. A yaw of -90 makes it face -x, which brings
// +z to its right, so a source at z = 5 is louder there. Turned by 180, it has +x on its left.
INSTANTIATE_TEST_SUITE_P(Cases, PanningTest,
                         ::testing::Values(PanningCase{"RightOfTheListener", {5, 0, 0}, 0.0f, true},
                                           PanningCase{"LeftOfTheListener", {-5, 0, 0}, 0.0f, false},
                                           PanningCase{"AheadOfAListenerTurnedLeft", {0, 0, 5}, -90.0f, true},
                                           PanningCase{"RightOfAListenerTurnedRound", {5, 0, 0}, 180.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Filters ---------------------------------------------------------------

struct FilterCase {
    const char* name;
    float toneHertz;
    bool lowPass;  // otherwise a high-pass
    float cutoffHertz;
    bool cut;      // the tone comes out much weaker
};

// Compares a tone with itself: one recording without a filter, one with it, each from its own
// object and its own device.
class FilterTest : public WaveWriterFixture, public ::testing::WithParamInterface<FilterCase> {
protected:
    // The tone's level from an object of its own, filtered or not.
    double levelOf(const engine::AudioClip& clip, bool filtered) {
        const FilterCase& c = GetParam();
        engine::SceneObject& object = engine.createObject(filtered ? "Filtered" : "Plain");
        engine::AudioSource& source = loopingSource(clip, object);
        // The filter sits on the source's own object and is added before play(). A fresh object
        // for each call keeps it away from the plain recording.
        if (filtered && c.lowPass) object.addComponent<engine::AudioLowPassFilter>().cutoffFrequency = c.cutoffHertz;
        if (filtered && !c.lowPass) object.addComponent<engine::AudioHighPassFilter>().cutoffFrequency = c.cutoffHertz;
        source.play();
        const double heard = level(record());
        // The engine lives on after the recording. A source left looping would be heard in the
        // next one as well.
        source.stop();
        return heard;
    }
};

TEST_P(FilterTest, TheFilterCutsItsBandOnly) {
    // Asked before the first recording, since record() closes the device and sets output to null.
    if (!output->hasFilters()) GTEST_SKIP() << "the device has no effects extension";
    const engine::AudioClip clip = tone(GetParam().toneHertz);
    const double plain = levelOf(clip, false);
    // The first levelOf() closed the device, so the second tone needs a new one, which also starts
    // a new recording.
    openDevice();
    const double filtered = levelOf(clip, true);
    // Without a plain tone that can be heard, the ratios below would compare silence with silence.
    ASSERT_GT(plain, kAudible);
    if (GetParam().cut)
        EXPECT_LT(filtered, 0.3 * plain) << "filtered " << filtered << ", plain " << plain;
    else
        EXPECT_GT(filtered, 0.7 * plain) << "filtered " << filtered << ", plain " << plain;
}

// Each filter gets a tone well to either side of its cutoff: 8000 Hz and 100 Hz around 500 Hz for
// the low-pass and around 2000 Hz for the high-pass. One must be cut and the other kept.
INSTANTIATE_TEST_SUITE_P(Cases, FilterTest,
                         ::testing::Values(FilterCase{"LowPassCutsTreble", 8000.0f, true, 500.0f, true},
                                           FilterCase{"LowPassKeepsBass", 100.0f, true, 500.0f, false},
                                           FilterCase{"HighPassCutsBass", 100.0f, false, 2000.0f, true},
                                           FilterCase{"HighPassKeepsTreble", 8000.0f, false, 2000.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Streamed clips ----------------------------------------------------------

// A clip long enough to be streamed from its file: 11 s of a 440 Hz tone.
engine::AudioClip longTone() {
    engine::WavFile wav;
    // 11 s at 22050 samples a second. The tone completes 4840 whole cycles in that time, so the
    // end meets the start without a jump when it loops.
    wav.samples.resize(11 * 22050);
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(16384.0 * std::sin(2.0 * M_PI * 440.0 * i / 22050.0));
    engine::AudioClip clip;
    clip.file = "long-tone.wav";
    // Has to match the file's real length, because a clip that disagrees with its file logs a
    // warning, and one test here counts log lines.
    clip.length = 11.0f;
    std::string error;
    EXPECT_TRUE(wav.save((enginetest::waveWriterFolder() / "sounds" / clip.file).string(), error)) << error;
    return clip;
}

TEST_F(WaveWriterFixture, AStreamedLoopPlaysOnAcrossItsSeam) {
    // Ties the test to the streaming limit: if that rises to 11 s or more, this stops compiling
    // instead of quietly testing a clip that is no longer streamed.
    static_assert(11.0 > engine::ClipBuffers::kStreamAboveSeconds, "the clip must be long enough to stream");
    const engine::AudioClip clip = longTone();
    engine::AudioSource& source = loopingSource(clip);
    // Silent, the clip's position moves on to just before its end; the device
    // then joins there, and the recording runs on past the seam.
    audio.setOutput(nullptr);
    source.play();
    // 545 frames of 0.02 s bring the position to about 10.9 s, a tenth of a second before the
    // seam, without waiting for a device to mix the first 10 s.
    engine.runFrames(545, 0.02f);
    const double start = source.time();
    ASSERT_GT(start, 10.8);
    openDevice();
    const engine::WavFile heard = record(0.6);
    // Recorded stereo at 44.1 kHz; from a tenth of a second past the seam on.
    const std::size_t seam = static_cast<std::size_t>((11.0 - start + 0.1) * 44100) * 2;
    // Asks for at least another tenth of a second after the cut, so the level below is not taken
    // from a handful of samples.
    ASSERT_GT(heard.samples.size(), seam + 4410 * 2) << "the recording reaches past the seam";
    engine::WavFile afterTheSeam = heard;
    // The part before the seam is removed because its tone alone would make the recording audible,
    // even if the loop had stopped there.
    afterTheSeam.samples.erase(afterTheSeam.samples.begin(),
                               afterTheSeam.samples.begin() + static_cast<std::ptrdiff_t>(seam));
    EXPECT_GT(level(afterTheSeam), kAudible);
    EXPECT_TRUE(source.isMainClipPlaying());
}

TEST_F(WaveWriterFixture, AStreamedFileThatVanishesFallsSilentWithOneLine) {
    const engine::AudioClip clip = longTone();
    engine::AudioSource& source = loopingSource(clip);
    source.play();  // streamed from here on
    source.stop();
    std::filesystem::remove(enginetest::waveWriterFolder() / "sounds" / clip.file);
    // Drops what was logged so far, so the count below covers just the attempts after the file is
    // gone.
    log.clear();
    // Two starts in a row meet the missing file, yet a single line may be logged for it.
    source.play();
    source.play();
    EXPECT_LT(level(record()), kSilent);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
    EXPECT_NE(log.lines()[0].text.find("long-tone.wav"), std::string::npos) << log.lines()[0].text;
}

// ---- Failures ----------------------------------------------------------------

TEST_F(WaveWriterFixture, AMissingFilePlaysSilentlyWithOneLine) {
    engine::AudioClip clip;
    clip.file = "no-such-sound.wav";
    clip.length = 1.0f;
    engine::AudioSource& source = loopingSource(clip);
    log.clear();
    // The loop and the one-shot both need the missing file. The failure must be reported once for
    // the clip, not once for each start.
    source.play();
    source.playOneShot(&clip);
    EXPECT_LT(level(record()), kSilent);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
    EXPECT_NE(log.lines()[0].text.find("no-such-sound.wav"), std::string::npos);
}

TEST_F(WaveWriterFixture, AFileOfAnotherLengthThanItsClipPlaysWithOneWarning) {
    engine::AudioClip clip = tone(440.0f);
    clip.length = 2.0f;  // the file lasts 1 s
    engine::AudioSource& source = loopingSource(clip);
    log.clear();
    source.play();
    // A second voice of the same clip, which must not repeat the warning. The sound is still
    // expected, so the wrong length is reported but does not stop the clip.
    source.playOneShot(&clip);
    EXPECT_GT(level(record()), kAudible);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
    // The line has to give the length measured from the file, 1 s, not the 2 s the clip claims.
    EXPECT_NE(log.lines()[0].text.find("lasts 1.000 s"), std::string::npos) << log.lines()[0].text;
}

TEST(OpenAlOutputOpen, AMissingDeviceGivesNothingAndOneLine) {
    // Called for its effect: it points OpenAL to the test configuration, which must happen before
    // the process's first OpenAL call. This test has no fixture to do that and may be the first to
    // run.
    enginetest::waveWriterFolder();
    engine::LogCapture log;
    EXPECT_EQ(engine::OpenAlOutput::open("No Such Sound Device"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
    EXPECT_NE(log.lines()[0].text.find("silent"), std::string::npos);
}

}  // namespace
