// The game's music through OpenAL Soft's wave writer: the garage plays the
// menu soundtrack, a race the gameplay soundtrack, and the switch comes with
// the scene change. Which clip was heard is told by correlating the
// recording with each clip around the player's playback position.

#include "tests/engine/audio/openal/WaveWriterFixture.h"

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/TX_Settings.h"
#include "game/options/TX_SoundtrackManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

constexpr float kRecordingFrame = 1.0f / 60.0f;
constexpr int kRate = 11025;  // both sides are compared at this rate

// Mono at kRate: the channels averaged, then pairs of frames averaged down
// from the file's rate (22050 for the clips, 44100 for the recording).
std::vector<float> monoAtComparisonRate(const engine::WavFile& wav) {
    const int step = wav.sampleRate / kRate;
    std::vector<float> out;
    for (std::size_t frame = 0; frame + static_cast<std::size_t>(step) <= wav.frameCount();
         frame += static_cast<std::size_t>(step)) {
        float sum = 0.0f;
        for (int s = 0; s < step; ++s)
            for (int c = 0; c < wav.channels; ++c)
                sum += wav.samples[(frame + static_cast<std::size_t>(s)) * static_cast<std::size_t>(wav.channels) +
                                   static_cast<std::size_t>(c)];
        out.push_back(sum / static_cast<float>(step * wav.channels));
    }
    return out;
}

// The best normalised correlation of `heard` with the looping clip at any
// offset from `from` to `to` seconds into it.
double bestMatch(const std::vector<float>& heard, const std::vector<float>& clip, double from, double to) {
    double heardEnergy = 0.0;
    for (float h : heard) heardEnergy += static_cast<double>(h) * h;
    double best = 0.0;
    const auto length = static_cast<long>(clip.size());
    for (long offset = static_cast<long>(from * kRate); offset < static_cast<long>(to * kRate); ++offset) {
        double dot = 0.0, clipEnergy = 0.0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const float c = clip[static_cast<std::size_t>(((offset + static_cast<long>(i)) % length + length) % length)];
            dot += static_cast<double>(heard[i]) * c;
            clipEnergy += static_cast<double>(c) * c;
        }
        if (heardEnergy > 0.0 && clipEnergy > 0.0) best = std::max(best, dot / std::sqrt(heardEnergy * clipEnergy));
    }
    return best;
}

class SoundtrackRecordingTest : public ::testing::Test {
protected:
    SoundtrackRecordingTest() {
        enginetest::waveWriterFolder();  // the wave writer's configuration, before the first OpenAL call
        engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    }

    std::vector<float> clipSamples(const engine::AudioClip* clip) {
        std::string error;
        const auto wav = engine::WavFile::load(
            (std::filesystem::path(engine->assets().directory()) / "sounds" / clip->file).string(), error);
        EXPECT_TRUE(wav.has_value()) << error;
        return wav ? monoAtComparisonRate(*wav) : std::vector<float>{};
    }

    // Silences every source but the music, records a little over a quarter of
    // a second, and returns a stretch of it from after the device's start
    // with the clip position the recording began at.
    std::vector<float> recordMusic(double& startSeconds) {
        engine::AudioSource* music = TX_SoundtrackManager::InCharge()->audioSource.get();
        for (engine::AudioSource* source : engine->findComponents<engine::AudioSource>(true))
            if (source != music) source->stop();
        startSeconds = music->time();
        auto output = engine::OpenAlOutput::open();
        EXPECT_NE(output, nullptr) << "the wave writer did not open";
        engine->find<engine::AudioSystem>()->setOutput(std::move(output));
        const std::filesystem::path recording = enginetest::waveWriterFolder() / "recording.wav";
        const std::uintmax_t wanted = 44 + 44100 * 4 * 4 / 10;
        std::error_code ignored;
        for (int frame = 0; frame < 600 && (frame < 3 || std::filesystem::file_size(recording, ignored) < wanted);
             ++frame) {
            engine->step(kRecordingFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        engine->find<engine::AudioSystem>()->setOutput(nullptr);
        std::string error;
        const auto wav = engine::WavFile::load(recording.string(), error);
        EXPECT_TRUE(wav.has_value()) << error;
        if (!wav) return {};
        std::vector<float> heard = monoAtComparisonRate(*wav);
        const std::size_t skip = kRate / 10, length = 2048;
        if (heard.size() < skip + length) return {};
        return {heard.begin() + static_cast<std::ptrdiff_t>(skip),
                heard.begin() + static_cast<std::ptrdiff_t>(skip + length)};
    }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(SoundtrackRecordingTest, TheGarageAndARaceEachPlayTheirOwnMusic) {
    ASSERT_TRUE(engine);
    const TX_Settings* settings = TX_Settings::Instance();
    ASSERT_NE(settings, nullptr);
    const std::vector<float> menu = clipSamples(settings->mainMenuSoundtrack);
    const std::vector<float> gameplay = clipSamples(settings->gameplaySoundtrack);

    engine->loadScene("Main Menu");
    engine->runFrames(3, kRecordingFrame);
    double start = 0.0;
    const std::vector<float> inTheGarage = recordMusic(start);
    ASSERT_FALSE(inTheGarage.empty());
    EXPECT_GT(bestMatch(inTheGarage, menu, start - 0.2, start + 1.0), 0.6);
    EXPECT_LT(bestMatch(inTheGarage, gameplay, start - 0.2, start + 1.0), 0.3);

    engine->loadScene("Gameplay_1");
    engine->step(kRecordingFrame);
    engine::AudioSource* music = TX_SoundtrackManager::InCharge()->audioSource.get();
    EXPECT_EQ(music->clip(), settings->gameplaySoundtrack) << "switched in the frame of the load";
    EXPECT_LT(music->time(), 0.1f) << "from its beginning";
    const std::vector<float> inTheRace = recordMusic(start);
    ASSERT_FALSE(inTheRace.empty());
    EXPECT_GT(bestMatch(inTheRace, gameplay, start - 0.2, start + 1.0), 0.6);
    EXPECT_LT(bestMatch(inTheRace, menu, start - 0.2, start + 1.0), 0.3);
}

}  // namespace
