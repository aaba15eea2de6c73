// The player's car on the real game, heard through OpenAL Soft's wave
// writer: once the race is on and the throttle is down, the engine loop is
// what the device plays, and its pitch has risen with the engine speed.

#include "tests/engine/audio/openal/WaveWriterFixture.h"

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(EngineSoundTest, TheEngineLoopPlaysWhileTheCarDrives) {
    enginetest::waveWriterFolder();  // the wave writer's configuration, before the first OpenAL call
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    ASSERT_TRUE(engine);
    engine->loadScene("Gameplay_1");
    engine->runFrames(4 * 60, kFrame);  // intro and count-down
    vehicle::VehicleController* car = vehicle::VehicleSceneManager::instance(*engine).activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    auto* sounds = car->object().getComponent<vehicle::VehicleSounds>();
    ASSERT_NE(sounds, nullptr);
    engine::AudioSource* engineLoop = sounds->engineSound.get();
    ASSERT_NE(engineLoop, nullptr);
    const float idlePitch = engineLoop->pitch();

    // Only the engine loop may be heard: music and every other source stop.
    for (engine::AudioSource* source : engine->findComponents<engine::AudioSource>(true))
        if (source != engineLoop) source->stop();
    auto output = engine::OpenAlOutput::open();
    ASSERT_NE(output, nullptr) << "the wave writer did not open";
    engine->find<engine::AudioSystem>()->setOutput(std::move(output));

    // The device mixes in real time: drive until half a second is recorded.
    const std::filesystem::path recording = enginetest::waveWriterFolder() / "recording.wav";
    const std::uintmax_t wanted = 44 + 44100 * 4 / 2;
    std::error_code ignored;
    for (int frame = 0; frame < 600 && (frame < 60 || std::filesystem::file_size(recording, ignored) < wanted);
         ++frame) {
        engine->input().setAxis("Throttle", 1.0f);
        engine->step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(engineLoop->isPlaying());
    EXPECT_GT(engineLoop->pitch(), idlePitch * 1.5f) << "the pitch follows the rising engine speed";

    engine->find<engine::AudioSystem>()->setOutput(nullptr);
    std::string error;
    const auto wav = engine::WavFile::load(recording.string(), error);
    ASSERT_TRUE(wav.has_value()) << error;
    EXPECT_GT(std::max(enginetest::rmsLevel(*wav, 0), enginetest::rmsLevel(*wav, 1)), 0.02);
}

}  // namespace
