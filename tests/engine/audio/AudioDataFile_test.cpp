// Clips, output groups and sources described in data files.

#include "tests/engine/prefs/ScratchDirectory.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::test::ScratchDirectory;

// The engine is a local of the test instead of a member, because it is configured with the
// directory after the files are written. It is therefore destroyed before the log and the
// directory.
class AudioDataFileTest : public ::testing::Test {
protected:
    ScratchDirectory directory;
    engine::LogCapture log;

    // An output stream does not create missing folders, so the parents are made first. The
    // temporary stream closes the file before the method returns.
    void write(const std::string& relativePath, const std::string& text) {
        const auto path = directory.path() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(AudioDataFileTest, ASceneSourceGetsItsClipAndGroupByAssetNameAndPlaysOnCreation) {
    ASSERT_TRUE(directory.created());
    // The scene refers to these assets by file name without extension, so "crash1" and "Effects"
    // there must match the names of the files written here.
    write("settings/crash1.json", R"({"type": "AudioClip", "fields": {"file": "crash1.wav", "length": 1.2}})");
    write("settings/Effects.json", R"({"type": "AudioMixerGroup", "fields": {"volume": 0.5}})");
    write("scenes/Street.json", R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "fields": {
        "clip": {"asset": "crash1"}, "outputGroup": {"asset": "Effects"}, "volume": 0.8, "loop": true,
        "spatialBlend": 1, "minDistance": 2, "maxDistance": 40, "ignoreListenerVolume": true}}]}]})");
    engine::Engine engine(engine::EngineConfig{directory.path().string()});
    engine::registerEngineModuleTypes(engine.types());
    engine.addScene("Street");
    // Index 0 is "Street", the first scene added.
    engine.loadScene(0);
    engine.runFrames(1, 0.02f);

    const auto* source = engine.findComponent<engine::AudioSource>();
    // The captured log goes into the failure message, so a loading problem can be read from the
    // test output.
    ASSERT_NE(source, nullptr) << ::testing::PrintToString(log.texts());
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "crash1");
    EXPECT_EQ(source->clip()->file, "crash1.wav");
    EXPECT_FLOAT_EQ(source->clip()->length, 1.2f);
    ASSERT_NE(source->outputGroup(), nullptr);
    EXPECT_EQ(source->outputGroup()->name(), "Effects");
    // The source's 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.4f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->minDistance(), 2.0f);
    EXPECT_EQ(source->maxDistance(), 40.0f);
    // The scene does not mention play on creation, so this also pins that a source from a data
    // file starts by default.
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
