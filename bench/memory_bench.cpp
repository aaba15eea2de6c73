// Heap growth per scene reload, the two reloads a long session repeats: a
// race restart in "Gameplay_1" (the pause menu's Restart) and the reload after
// an arrest in "Gameplay_2" (paying a fine of one coin, as the penalty
// panel's button does). The game runs on a real profile file, as it does for
// a player. Each iteration is one reload and two seconds of game time at 60
// frames a second; warm-up reloads come first, so caches that fill once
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
constexpr int kFramesPerCycle = 120;
constexpr int kWarmUpCycles = 20;

using Reload = std::function<void(engine::Engine&)>;

std::string scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sideways-memory-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void runCycle(engine::Engine& engine, const Reload& reload) {
    reload(engine);
    for (int frame = 0; frame < kFramesPerCycle; ++frame) engine.step(kFrameSeconds);
}

void measureReloads(benchmark::State& state, const std::string& sceneName, const Reload& reload) {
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
    for (int frame = 0; frame < kFramesPerCycle; ++frame) engine->step(kFrameSeconds);
    if (engine->activeScene().name() != sceneName) {
        state.SkipWithError(("scene " + sceneName + " did not load").c_str());
        return;
    }
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) runCycle(*engine, reload);

    malloc_trim(0);
    const std::size_t heapBefore = mallinfo2().uordblks;
    const long long blocksBefore = bench::liveAllocationCount();
    for (auto _ : state) runCycle(*engine, reload);
    malloc_trim(0);
    const double cycles = static_cast<double>(state.iterations());
    state.counters["heap_bytes"] =
        (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / cycles;
    state.counters["live_blocks"] = static_cast<double>(bench::liveAllocationCount() - blocksBefore) / cycles;
    engine.reset();
    std::filesystem::remove_all(profileFolder);
}

void BM_RaceRestartHeapGrowth(benchmark::State& state) {
    measureReloads(state, "Gameplay_1", [](engine::Engine&) {
        if (TX_GameplayManager* race = TX_GameplayManager::Instance()) race->Restart();
    });
}
BENCHMARK(BM_RaceRestartHeapGrowth)->ArgName("report_log")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_ArrestReloadHeapGrowth(benchmark::State& state) {
    measureReloads(state, "Gameplay_2", [](engine::Engine& engine) {
        if (GameManager* manager = engine.findComponent<GameManager>()) manager->ApplyFineAndReload(1);
    });
}
BENCHMARK(BM_ArrestReloadHeapGrowth)->ArgName("report_log")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
