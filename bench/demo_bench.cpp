// The built-in demo scenario (assets/scenarios/demo.json) played start to end
// per iteration on one core, on the in-memory store (store:0) or on a fresh
// SQLite profile file (store:1), which the two figures compare;
// sim_seconds_per_second is simulated game time per wall-clock second (the
// demo's peak memory is measured outside, with /usr/bin/time -v on
// `sideways-game --headless`).

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/garage/TX_MainMenuManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A profile file of this process's own, with SQLite's journal files.
std::filesystem::path profileFile() {
    return std::filesystem::temp_directory_path() / ("sideways-demo-bench-" + std::to_string(getpid()) + ".db");
}

void removeProfile(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

void BM_DemoScenario(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const bool onSqlite = state.range(0) != 0;
    const std::filesystem::path file = profileFile();
    double simulated = 0.0;
    for (auto _ : state) {
        // Each iteration is a fresh start of the game: its first main menu
        // opens on the garage, not on the car list a return from a race shows.
        TX_MainMenuManager::playCount = 0;
        removeProfile(file);
        auto engine = app::createGameEngine(onSqlite ? engine::openSqlitePreferenceStore(file.string())
                                                     : engine::makeMemoryPreferenceStore());
        const app::Scenario scenario = app::Scenario::load(engine->assets().directory() + "/scenarios/demo.json");
        app::ScenarioRunner runner(*engine, scenario);
        const app::ScenarioResult result = runner.run();
        if (!result.passed()) state.SkipWithError("the demo scenario failed");
        simulated += engine->time().time();
    }
    removeProfile(file);
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoScenario)->ArgName("store")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
