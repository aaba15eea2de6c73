// The synthesis tool's sounds: rendering is deterministic, the committed files
// in assets/sounds/ are what the recipes render, loops join without a click,
// and every clip asset names a valid file of the length it states.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "tools/synth/SoundCatalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::filesystem::path kAssets = SIDEWAYS_ASSET_DIR;

class RecipeTest : public ::testing::TestWithParam<synth::SoundRecipe> {};

TEST_P(RecipeTest, RendersTheSameSamplesEveryTime) {
    EXPECT_EQ(synth::renderWav(GetParam()).samples, synth::renderWav(GetParam()).samples);
}

// Equal but for a last-bit rounding difference a different maths library
// might make; regenerate with sideways-synth when a recipe changes.
TEST_P(RecipeTest, TheCommittedFileIsWhatTheRecipeRenders) {
    const engine::WavFile rendered = synth::renderWav(GetParam());
    std::string error;
    const auto committed = engine::WavFile::load((kAssets / "sounds" / GetParam().file).string(), error);
    ASSERT_TRUE(committed.has_value()) << GetParam().file << ": " << error;
    EXPECT_EQ(committed->sampleRate, rendered.sampleRate);
    EXPECT_EQ(committed->channels, rendered.channels);
    ASSERT_EQ(committed->samples.size(), rendered.samples.size());
    int largestDifference = 0;
    for (std::size_t i = 0; i < rendered.samples.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(committed->samples[i] - rendered.samples[i]));
    EXPECT_LE(largestDifference, 1) << GetParam().file << " differs from its recipe";
}

INSTANTIATE_TEST_SUITE_P(Sounds, RecipeTest, ::testing::ValuesIn(synth::soundCatalogue().begin(),
                                                                  synth::soundCatalogue().end()),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The step from the last sample back to the first is no bigger than the
// sound's own steps: no click at the loop point.
TEST(LoopRecipeTest, EveryLoopJoinsItsEndToItsStart) {
    for (const synth::SoundRecipe& recipe : synth::soundCatalogue()) {
        if (!recipe.loops) continue;
        const engine::WavFile wav = synth::renderWav(recipe);
        int largestStep = 0;
        for (std::size_t i = 1; i < wav.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep) << recipe.file;
    }
}

TEST(ClipAssetsTest, EveryClipNamesAValidSoundOfItsLengthAndEverySoundHasAClip) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "settings")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        if (nlohmann::json::parse(in, nullptr, false).value("type", "") != "AudioClip") continue;
        const std::string name = entry.path().stem().string();
        const auto* clip = engine.assets().load<engine::AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        std::string error;
        const auto wav = engine::WavFile::load((kAssets / "sounds" / clip->file).string(), error);
        ASSERT_TRUE(wav.has_value()) << name << " names " << clip->file << ": " << error;
        EXPECT_NEAR(wav->seconds(), clip->length, 0.001) << name;
        named.insert(clip->file);
    }
    for (const synth::SoundRecipe& recipe : synth::soundCatalogue())
        EXPECT_TRUE(named.contains(recipe.file)) << "no clip asset plays " << recipe.file;
}

}  // namespace
