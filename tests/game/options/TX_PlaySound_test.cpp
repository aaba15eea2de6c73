// The random-clip player: its source, the pitch that follows the time scale,
// and what plays when.

#include "tests/engine/EngineFixture.h"
#include "tests/engine/audio/RecordingAudioOutput.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/modules/EngineModuleTypes.h"
#include "game/GameTypes.h"
#include "game/options/TX_PlaySound.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using enginetest::EngineFixture;
using enginetest::RecordingAudioOutput;

class TX_PlaySoundTest : public EngineFixture {
protected:
    engine::AudioClip click;
    engine::AudioClip clack;
    // Members are built in the order of their declaration. The player is a component of this
    // object, so the object has to come first.
    engine::SceneObject& button = engine.createObject("Button");
    TX_PlaySound& player = button.addComponent<TX_PlaySound>();

    TX_PlaySoundTest() {
        click.length = 0.3f;
        // The file names are what the recorded output prints, so they have to differ for the two
        // clips to be told apart.
        click.file = "click.wav";
        clack.length = 0.3f;
        clack.file = "clack.wav";
        // With a single clip in the list the random pick is settled; tests that need a choice
        // replace the list.
        player.sounds = {&click};
    }
    engine::AudioSource& source() { return *player.source; }
};

// No frame runs before the check: the source has to exist as soon as the component has been added,
// and the accessor above relies on that.
TEST_F(TX_PlaySoundTest, AtCreationItAddsASourceWhenItsObjectHasNone) {
    ASSERT_TRUE(player.source);
    EXPECT_EQ(&player.source->object(), &button);
}

TEST_F(TX_PlaySoundTest, AtCreationItTakesTheSourceAlreadyOnItsObject) {
    engine::SceneObject& speaker = engine.createObject("Speaker");
    auto& existing = speaker.addComponent<engine::AudioSource>();
    auto& other = speaker.addComponent<TX_PlaySound>();
    EXPECT_EQ(other.source.get(), &existing);
    // Still one source, so the component reused the one it found and did not add a second beside
    // it.
    EXPECT_EQ(speaker.getComponents<engine::AudioSource>().size(), 1u);
}

struct PitchCase {
    const char* name;
    float timeScale;
    // The lower and the upper end are equal in every case, which turns the random factor into a
    // known number.
    engine::Vec2 pitchRange;
    float pitch;
};

class PlaySoundPitchTest : public TX_PlaySoundTest, public ::testing::WithParamInterface<PitchCase> {};

// The time scale is set before the call, since the pitch is worked out when a sound is played. A
// factor of 1.0 at half speed gives 0.5, and 1.2 at stopped time gives 0.
TEST_P(PlaySoundPitchTest, ThePitchIsTheRandomFactorTimesTheTimeScale) {
    const PitchCase& c = GetParam();
    engine.time().setTimeScale(c.timeScale);
    player.pitchRange = c.pitchRange;
    player.PlayCurrentSound();
    EXPECT_FLOAT_EQ(source().pitch(), c.pitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySoundPitchTest,
                         ::testing::Values(PitchCase{"SlowMotionLowersThePitch", 0.5f, {1.0f, 1.0f}, 0.5f},
                                           PitchCase{"StoppedTimeGivesPitchZero", 0.0f, {1.2f, 1.2f}, 0.0f},
                                           PitchCase{"FullSpeedKeepsTheFactor", 1.0f, {0.7f, 0.7f}, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TX_PlaySoundTest, TheDefaultPitchFactorStaysWithinTheDefaultRange) {
    // The starting values lie outside the expected range on the wrong side, so the first draw
    // replaces both.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        player.PlayCurrentSound();
        lowest = std::min(lowest, source().pitch());
        highest = std::max(highest, source().pitch());
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    EXPECT_LT(lowest, highest);  // really drawn, not a constant
}

TEST_F(TX_PlaySoundTest, EachCallAddsAOneShotAtTheComponentsVolume) {
    player.volume = 0.4f;
    player.PlayCurrentSound();
    player.PlayCurrentSound();
    EXPECT_FLOAT_EQ(source().volume(), 0.4f);
    // Both calls fall in the same frame and both sounds are counted, so a new one does not cut off
    // the one before.
    EXPECT_EQ(source().playingOneShotCount(), 2);
}

TEST_F(TX_PlaySoundTest, ThePickedClipPlaysAsAOneShotScaledByTheVolume) {
    // The recording output replaces real sound and writes a line to the trace for each one-shot,
    // with the object, the file and the volume.
    engine.install<engine::AudioSystem>(engine).setOutput(std::make_unique<RecordingAudioOutput>(trace));
    player.sounds = {&click, &clack};
    player.volume = 0.5f;
    // If both clips are equally likely, the chance that 40 picks miss one of them is 2 / 2^40,
    // about two in a trillion.
    for (int i = 0; i < 40; ++i) player.PlayCurrentSound();
    EXPECT_THAT(trace, ::testing::Contains("oneShot Button click.wav x0.50"));
    EXPECT_THAT(trace, ::testing::Contains("oneShot Button clack.wav x0.50"));
}

// An empty slot is a legitimate pick that stands for silence, so it leaves no line in the log. An
// empty list, in the next test, does produce a warning.
TEST_F(TX_PlaySoundTest, AnEmptySlotPlaysNothingAndSaysNothing) {
    player.sounds = {nullptr};
    player.PlayCurrentSound();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TX_PlaySoundTest, AnEmptyListPlaysNothingAndLogsAWarning) {
    player.sounds.clear();
    player.PlayCurrentSound();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(log.contains("no sounds"));
}

TEST_F(TX_PlaySoundTest, TheNamedMessageFromASceneControlPlaysASound) {
    // The result is the number of components that took the message, so 1 means that the player
    // answered and nothing else did.
    EXPECT_EQ(button.broadcastMessage("PlayCurrentSound"), 1);
    EXPECT_TRUE(source().isPlaying());
}

// This test builds its own engine, because the engine has to be given a data directory that
// already holds the files.
TEST(TX_PlaySoundDataFileTest, ASceneNamesItsClipsByAssetAndItsTuning) {
    engine::test::ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "settings");
    std::filesystem::create_directories(directory.path() / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the engine reads it. The scene below refers to this clip by its file name without the
    // extension.
    std::ofstream(directory.path() / "settings" / "click.json")
        << R"({"type": "AudioClip", "fields": {"file": "click.wav", "length": 0.2}})";
    std::ofstream(directory.path() / "scenes" / "Menu.json")
        << R"({"objects": [{"name": "Button", "components": [{"type": "TX_PlaySound", "fields": {
               "sounds": [{"asset": "click"}, null], "pitchRange": [0.8, 1.2], "volume": 0.5}}]}]})";
    // The log capture starts before the engine, so messages from loading are caught too and can be
    // printed if the player is not found.
    engine::LogCapture log;
    engine::Engine engine(engine::EngineConfig{directory.path().string()});
    engine::registerEngineModuleTypes(engine.types());
    // Both sets of types must be registered before the scene is loaded, because the scene names
    // its components by type.
    registerGameTypes(engine.types());
    engine.addScene("Menu");
    engine.loadScene(0);
    engine.runFrames(1, 0.02f);

    const auto* player = engine.findComponent<TX_PlaySound>();
    ASSERT_NE(player, nullptr) << ::testing::PrintToString(log.texts());
    // The null in the scene file keeps its place as an empty slot and is not dropped, so it still
    // counts in the random pick.
    ASSERT_EQ(player->sounds.size(), 2u);
    ASSERT_NE(player->sounds[0], nullptr);
    EXPECT_EQ(player->sounds[0]->name(), "click");
    EXPECT_EQ(player->sounds[1], nullptr);
    EXPECT_EQ(player->pitchRange, engine::Vec2(0.8f, 1.2f));
    EXPECT_EQ(player->volume, 0.5f);
    // The scene lists no audio source for the button, so the component has added its own, as it
    // does when created in code.
    EXPECT_TRUE(player->source);
}

}  // namespace
