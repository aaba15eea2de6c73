// The frame cost of the open world: "Gameplay_2" built the way the game
// builds it, the race started, every post's pursuit launched so that all its
// police cars chase the player's car, which circles on full steer. The police
// are kept chasing (no arrest, no escape) while one engine frame of 1/60 s
// runs per iteration: game logic and physics together, headless.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The open world with its race under way and every police car out chasing.
std::unique_ptr<engine::Engine> pursuitUnderWay() {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!engine) return nullptr;
    engine->loadScene(engine->sceneIndex("Gameplay_2"));
    for (int frame = 0; frame < 600; ++frame) {
        engine->step(kFrameSeconds);
        TX_GameplayManager* race = TX_GameplayManager::Instance();
        if (race == nullptr || !race->raceStarted || !race->currentPlayerCar) continue;
        race->currentPlayerCar->input = {0.8f, 0.0f, 1.0f, 0.0f};
        for (PoliceSpeedTrap* post : engine->findComponents<PoliceSpeedTrap>()) post->StartPursuit();
        for (PoliceAIController* police : engine->findComponents<PoliceAIController>()) {
            police->arrestTime = std::numeric_limits<float>::max();
            police->escapeDistance = std::numeric_limits<float>::max();
        }
        for (int settle = 0; settle < 120; ++settle) engine->step(kFrameSeconds);
        return engine;
    }
    return nullptr;
}

void BM_OpenWorldFrameWithAllPoliceChasing(benchmark::State& state) {
    auto engine = pursuitUnderWay();
    if (!engine) {
        state.SkipWithError("Gameplay_2 did not start a race");
        return;
    }
    int chasing = 0;
    for (const PoliceAIController* police : engine->findComponents<PoliceAIController>()) chasing += police->isChasing;
    for (auto _ : state) engine->step(kFrameSeconds);
    state.counters["police_chasing"] = chasing;
}
BENCHMARK(BM_OpenWorldFrameWithAllPoliceChasing);

}  // namespace
