// Heap growth per scene reload, the two reloads a long session repeats: a
// race restart in "Gameplay_1" (the pause menu's Restart, then two seconds of
// the race) and an arrest in "Gameplay_2" (full throttle past the south post
// until the police give chase, braking until they arrest the car, then the
// fine of one coin paid and the scene reloaded, as the penalty panel's button
// does). The game runs on a real profile file, as it does for a player, at 60
// frames a second. Warm-up cycles come first, so caches that fill once
// (assets, meshes, sounds, SQLite's pages) are full.
// Counters, per reload: heap_bytes (glibc's bytes in use, mallinfo2) and
// live_blocks (operator new minus operator delete). A flat game shows both
// near 0. With report_log 1 a log capture lives through the run, as the
// scenario runner keeps one for its report: that run grows by the lines it
// keeps, and by nothing else.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/GameManager.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpCycles = 20;

using Cycle = std::function<void(engine::Engine&)>;

std::string scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sideways-memory-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void runSeconds(engine::Engine& engine, float seconds) {
    for (float done = 0.0f; done < seconds; done += kFrameSeconds) engine.step(kFrameSeconds);
}

void setPedals(engine::Engine& engine, float throttle, float brake) {
    engine.input().setAxis("Throttle", throttle);
    engine.input().setAxis("Brake", brake);
}

void measureCycles(benchmark::State& state, const std::string& sceneName, const Cycle& cycle) {
    engine::Log::setEchoToStderr(false);
    std::optional<engine::LogCapture> reportLog;
    if (state.range(0) == 1) reportLog.emplace();
    const std::string profileFolder = scratchFolder();
    auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(profileFolder + "/prefs.sqlite"));
    if (!engine) {
        state.SkipWithError("the game engine did not start");
        return;
    }
    engine->loadScene(sceneName);
    runSeconds(*engine, 2.0f);
    if (engine->activeScene().name() != sceneName) {
        state.SkipWithError(("scene " + sceneName + " did not load").c_str());
        return;
    }
    for (int warmUp = 0; warmUp < kWarmUpCycles; ++warmUp) cycle(*engine);

    malloc_trim(0);
    const std::size_t heapBefore = mallinfo2().uordblks;
    const long long blocksBefore = bench::liveAllocationCount();
    for (auto _ : state) cycle(*engine);
    malloc_trim(0);
    const double cycles = static_cast<double>(state.iterations());
    state.counters["heap_bytes"] =
        (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / cycles;
    state.counters["live_blocks"] = static_cast<double>(bench::liveAllocationCount() - blocksBefore) / cycles;
    engine.reset();
    std::filesystem::remove_all(profileFolder);
}

void BM_RaceRestartHeapGrowth(benchmark::State& state) {
    measureCycles(state, "Gameplay_1", [](engine::Engine& engine) {
        if (TX_GameplayManager* race = TX_GameplayManager::Instance()) race->Restart();
        runSeconds(engine, 2.0f);
    });
}
BENCHMARK(BM_RaceRestartHeapGrowth)->ArgName("report_log")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_ArrestReloadHeapGrowth(benchmark::State& state) {
    int arrests = 0;
    measureCycles(state, "Gameplay_2", [&arrests](engine::Engine& engine) {
        runSeconds(engine, 3.5f);
        setPedals(engine, 1.0f, 0.0f);
        runSeconds(engine, 7.5f);
        // Stopped, the car is caught within a few seconds; the clock stands
        // still from the arrest on.
        setPedals(engine, 0.0f, 1.0f);
        runSeconds(engine, 12.0f);
        setPedals(engine, 0.0f, 0.0f);
        // An arrest stops the clock until the fine is paid.
        if (engine.time().timeScale() == 0.0f) ++arrests;
        if (GameManager* manager = engine.findComponent<GameManager>()) manager->ApplyFineAndReload(1);
        runSeconds(engine, 2.0f * kFrameSeconds);
    });
    // 1 when every cycle ended in an arrest, as it should.
    state.counters["arrests"] = static_cast<double>(arrests) / static_cast<double>(state.iterations() + kWarmUpCycles);
}
BENCHMARK(BM_ArrestReloadHeapGrowth)->ArgName("report_log")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
