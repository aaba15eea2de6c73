// The built-in demo scenario (assets/scenarios/demo.json) played start to end
// per iteration on one core; sim_seconds_per_second is simulated game time
// per wall-clock second (the demo's peak memory is measured outside, with
// /usr/bin/time -v on `sideways-game --headless`).

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "game/garage/TX_MainMenuManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DemoScenario(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    double simulated = 0.0;
    for (auto _ : state) {
        // Each iteration is a fresh start of the game: its first main menu
        // opens on the garage, not on the car list a return from a race shows.
        TX_MainMenuManager::playCount = 0;
        auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
        const app::Scenario scenario = app::Scenario::load(engine->assets().directory() + "/scenarios/demo.json");
        app::ScenarioRunner runner(*engine, scenario);
        const app::ScenarioResult result = runner.run();
        if (!result.passed()) state.SkipWithError("the demo scenario failed");
        simulated += engine->time().time();
    }
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoScenario)->Unit(benchmark::kMillisecond);

}  // namespace
