#pragma once
// A real OpenAL Soft device that needs no sound card: its wave writer mixes
// everything played into a WAV file, which the tests read back once the
// output (and with it the device) is closed. The configuration is read at
// the process's first OpenAL call, so it is set up once, before that.
//
// The device mixes in real time: a test steps frames until the recording has
// grown by a quarter of a second and then judges its level. Nothing is timed;
// the wait only gives the device something to mix.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/modules/EngineModuleTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace enginetest {

// The process's scratch folder: the device's configuration, its recording
// and the test tones (under sounds/, the engine's asset layout). Removed when
// the process ends.
inline const std::filesystem::path& waveWriterFolder() {
    struct ScratchFolder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("sideways-openal-" + std::to_string(getpid()));
        ScratchFolder() {
            std::filesystem::create_directories(path / "sounds");
            std::ofstream(path / "alsoft.conf") << "drivers=wave\nfrequency=44100\nchannels=stereo\n"
                                                << "sample-type=int16\n[wave]\nfile="
                                                << (path / "recording.wav").string() << "\n";
            setenv("ALSOFT_CONF", (path / "alsoft.conf").c_str(), 1);
        }
        ~ScratchFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const ScratchFolder folder;
    return folder.path;
}

// Level of one channel of a recording, as a fraction of full scale.
inline double rmsLevel(const engine::WavFile& wav, int channel) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < wav.samples.size(); i += wav.channels) {
        const double sample = wav.samples[i] / 32768.0;
        sum += sample * sample;
        ++count;
    }
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

class WaveWriterFixture : public ::testing::Test {
protected:
    static constexpr double kAudible = 0.02;   // a tone at half scale and full volume reaches ~0.2
    static constexpr double kSilent = 0.002;

    engine::LogCapture log;
    engine::Engine engine{{.assetDirectory = waveWriterFolder().string()}};
    engine::OpenAlOutput* output = nullptr;
    engine::SceneObject& ears = engine.createObject("Ears");
    engine::AudioSystem& audio = engine.install<engine::AudioSystem>(engine);
    engine::SceneObject& speaker = engine.createObject("Speaker");

    // A sine tone of `hertz` at half scale, one second long, as a clip.
    engine::AudioClip tone(float hertz) {
        engine::WavFile wav;
        wav.samples.resize(22050);
        for (std::size_t i = 0; i < wav.samples.size(); ++i)
            wav.samples[i] = static_cast<std::int16_t>(16384.0 * std::sin(2.0 * M_PI * hertz * i / 22050.0));
        engine::AudioClip clip;
        clip.file = "tone" + std::to_string(static_cast<int>(hertz)) + ".wav";
        clip.length = 1.0f;
        std::string error;
        EXPECT_TRUE(wav.save((waveWriterFolder() / "sounds" / clip.file).string(), error)) << error;
        return clip;
    }

    void SetUp() override {
        engine::registerEngineModuleTypes(engine.types());
        openDevice();
        ears.addComponent<engine::AudioListener>();
    }

    // A fresh device (and recording) for the same engine.
    void openDevice() {
        auto opened = engine::OpenAlOutput::open();
        ASSERT_NE(opened, nullptr) << "the wave writer did not open";
        output = opened.get();
        audio.setOutput(std::move(opened));
    }

    engine::AudioSource& loopingSource(const engine::AudioClip& clip) { return loopingSource(clip, speaker); }
    engine::AudioSource& loopingSource(const engine::AudioClip& clip, engine::SceneObject& on) {
        auto& source = on.addComponent<engine::AudioSource>();
        source.setClip(&clip);
        source.setLoop(true);
        return source;
    }

    // Steps frames until the device has mixed `seconds` into its recording
    // (at least a few frames, at most a few seconds on a very busy machine),
    // then closes the device and reads the recording back.
    engine::WavFile record(double seconds = 0.25) {
        const std::filesystem::path path = waveWriterFolder() / "recording.wav";
        const auto wanted = static_cast<std::uintmax_t>(44 + seconds * 44100 * 4);
        std::error_code ignored;
        for (int frame = 0; frame < 500 && (frame < 3 || std::filesystem::file_size(path, ignored) < wanted);
             ++frame) {
            engine.runFrames(1, 0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        audio.setOutput(nullptr);
        output = nullptr;
        std::string error;
        auto wav = engine::WavFile::load(path.string(), error);
        EXPECT_TRUE(wav.has_value()) << error;
        return wav ? *wav : engine::WavFile{};
    }
    static double level(const engine::WavFile& wav) { return std::max(rmsLevel(wav, 0), rmsLevel(wav, 1)); }
};

}  // namespace enginetest
