// The frame cost of a gameplay scene with one car: "Gameplay_1" built the way
// the game builds it, the race started, the player car held in a drift
// (throttle, full steer) while one engine frame of 1/60 s runs per
// iteration. A second benchmark calls the drift scorer's frame update alone
// and reports its allocations per call (the target is none).

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_PlayerManager.h"
#include "vehicle/VehicleController.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A game engine in "Gameplay_1" with the race under way and the car drifting.
std::unique_ptr<engine::Engine> raceUnderWay() {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!engine) return nullptr;
    engine->loadScene(engine->sceneIndex("Gameplay_1"));
    for (int frame = 0; frame < 600; ++frame) {
        engine->step(kFrameSeconds);
        TX_GameplayManager* race = TX_GameplayManager::Instance();
        if (race != nullptr && race->raceStarted && race->currentPlayerCar) {
            race->currentPlayerCar->input = {0.8f, 0.0f, 1.0f, 0.0f};
            for (int settle = 0; settle < 120; ++settle) engine->step(kFrameSeconds);
            return engine;
        }
    }
    return nullptr;
}

void BM_GameplayFrameWithOneCar(benchmark::State& state) {
    auto engine = raceUnderWay();
    if (!engine) {
        state.SkipWithError("Gameplay_1 did not start a race");
        return;
    }
    for (auto _ : state) engine->step(kFrameSeconds);
}
BENCHMARK(BM_GameplayFrameWithOneCar);

void BM_DriftScorerFrameUpdate(benchmark::State& state) {
    auto engine = raceUnderWay();
    TX_PlayerManager* scorer = engine ? engine->findComponent<TX_PlayerManager>() : nullptr;
    if (scorer == nullptr) {
        state.SkipWithError("no drift scorer in the race");
        return;
    }
    const long long before = bench::allocationCount();
    for (auto _ : state) scorer->onFrame();
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DriftScorerFrameUpdate);

}  // namespace
