// The frame cost of the open world: "Gameplay_2" built the way the game
// builds it, the race started, every post's pursuit launched so that all its
// police cars chase the player's car, which circles on full steer. The police
// are kept chasing (no arrest, no escape) while one engine frame of 1/60 s
// runs per iteration: game logic and physics together, headless. The second
// case runs the van mission meanwhile: the lent van circles instead, its
// clock running on the HUD, the mission zones, goals, spawners, sound zone
// and wheel stand all in place. The third case has the scene's ambient
// traffic driving its loops meanwhile (the first two take it off the road,
// so their figures stay the police's own).

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/MissionGoal.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "game/openworld/TrafficCar.h"
#include "game/openworld/TrafficManager.h"
#include "vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Takes the van mission through its button, its clock long enough for any
// run; the van, or null when none came out.
vehicle::VehicleController* takeVanMission(engine::Engine& engine) {
    for (MissionGoal* goal : engine.findComponents<MissionGoal>()) goal->timeLimit = 3600.0f;
    engine.findObject("HUD/MissionOffers/VanMissionButton", true)->getComponent<engine::Button>()->click();
    CarMemoryManager* cars = CarMemoryManager::Instance();
    return cars != nullptr && cars->IsMissionRunning() ? cars->CurrentPlayerCar() : nullptr;
}

// The open world with its race under way and every police car out chasing
// the car the player drives: the own car, or the van of a mission.
std::unique_ptr<engine::Engine> pursuitUnderWay(bool missionRunning, bool trafficRunning) {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!engine) return nullptr;
    engine->loadScene(engine->sceneIndex("Gameplay_2"));
    for (int frame = 0; frame < 600; ++frame) {
        engine->step(kFrameSeconds);
        if (frame == 0 && !trafficRunning)
            if (TrafficManager* traffic = engine->findComponent<TrafficManager>()) traffic->ClearTraffic();
        TX_GameplayManager* race = TX_GameplayManager::Instance();
        if (race == nullptr || !race->raceStarted || !race->currentPlayerCar) continue;
        if (missionRunning && takeVanMission(*engine) == nullptr) return nullptr;
        // Through the player's controls, which drive whichever car is current.
        engine->input().setAxis("Throttle", 0.8f);
        engine->input().setAxis("Steer", 1.0f);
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

void openWorldFrame(benchmark::State& state, bool missionRunning, bool trafficRunning = false) {
    auto engine = pursuitUnderWay(missionRunning, trafficRunning);
    if (!engine) {
        state.SkipWithError(missionRunning ? "Gameplay_2 did not lend the van" : "Gameplay_2 did not start a race");
        return;
    }
    int chasing = 0;
    for (const PoliceAIController* police : engine->findComponents<PoliceAIController>()) chasing += police->isChasing;
    int traffic = 0;
    if (const TrafficManager* manager = engine->findComponent<TrafficManager>())
        for (const engine::Ref<TrafficCar>& car : manager->cars) traffic += car.get() != nullptr;
    for (auto _ : state) engine->step(kFrameSeconds);
    state.counters["police_chasing"] = chasing;
    state.counters["traffic_cars"] = traffic;
}

void BM_OpenWorldFrameWithAllPoliceChasing(benchmark::State& state) { openWorldFrame(state, false); }
BENCHMARK(BM_OpenWorldFrameWithAllPoliceChasing);

void BM_OpenWorldFrameWithAllPoliceChasingAMissionCar(benchmark::State& state) { openWorldFrame(state, true); }
BENCHMARK(BM_OpenWorldFrameWithAllPoliceChasingAMissionCar);

void BM_OpenWorldFrameWithAllPoliceChasingAndTraffic(benchmark::State& state) { openWorldFrame(state, false, true); }
BENCHMARK(BM_OpenWorldFrameWithAllPoliceChasingAndTraffic);

}  // namespace
