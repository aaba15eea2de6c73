// Per-frame cost of the sound output: N looping 3D sources that move every
// frame (so every voice is re-mixed), stepped one frame per iteration, with
// the OpenAL output on its wave writer and, for comparison, headless. The
// difference per source is what the device backend adds to a frame on the
// main thread (the device mixes on its own thread).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The wave writer's configuration, set before the process's first OpenAL
// call; returns the recording it writes.
const std::filesystem::path& useWaveWriter() {
    static const std::filesystem::path recording = [] {
        const auto folder = std::filesystem::temp_directory_path() / "sideways-audio-bench";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "alsoft.conf") << "drivers=wave\n[wave]\nfile=" << (folder / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        return folder / "out.wav";
    }();
    return recording;
}

void runMovingSources(benchmark::State& state, bool withDevice) {
    engine::Log::setEchoToStderr(false);
    useWaveWriter();
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    engine::AudioSystem& audio = engine.install<engine::AudioSystem>(engine);
    if (withDevice) {
        auto output = engine::OpenAlOutput::open();
        if (!output) {
            state.SkipWithError("the wave writer did not open");
            return;
        }
        audio.setOutput(std::move(output));
    }
    engine.createObject("Ears").addComponent<engine::AudioListener>();
    const engine::AudioClip* clip = engine.assets().load<engine::AudioClip>("EngineLoop");
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> cars;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& car = engine.createObject("Car");
        auto& source = car.addComponent<engine::AudioSource>();
        source.setClip(clip);
        source.setLoop(true);
        source.setSpatialBlend(1.0f);
        source.setMaxDistance(200.0f);
        source.play();
        cars.push_back(&car);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        for (std::size_t i = 0; i < cars.size(); ++i)
            cars[i]->transform().setPosition({static_cast<float>(i) + t, 0.0f, 10.0f});
        engine.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    audio.setOutput(nullptr);
    std::error_code ignored;
    std::filesystem::remove(useWaveWriter(), ignored);
}

void BM_MovingSourcesOnTheDevice(benchmark::State& state) { runMovingSources(state, true); }
void BM_MovingSourcesHeadless(benchmark::State& state) { runMovingSources(state, false); }
BENCHMARK(BM_MovingSourcesOnTheDevice)->Arg(8)->Arg(64);
BENCHMARK(BM_MovingSourcesHeadless)->Arg(8)->Arg(64);

}  // namespace
