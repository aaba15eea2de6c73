// The garage scene's logic frame, headless: the main menu with its showroom
// cars made (one per catalogue row; at least five), the car on show on its
// stand and the orbit camera turning, one frame per iteration at 60 Hz.
// And the garage's loading and teardown: a new engine opens the main menu,
// leaves it and comes back to it (as after a race), then goes, per iteration.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/garage/TX_MainMenuManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GarageFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    engine->loadScene(engine->sceneIndex("Main Menu"));
    engine->runFrames(60, 1.0f / 60.0f);  // cars made and settled on the stand
    const TX_MainMenuManager* menu = TX_MainMenuManager::Instance();
    if (menu == nullptr || menu->instantiatedPlayerCars.size() < 5) {
        state.SkipWithError("the garage shows fewer than five cars");
        return;
    }
    for (auto _ : state) engine->step(1.0f / 60.0f);
    state.counters["showroom_cars"] = static_cast<double>(menu->instantiatedPlayerCars.size());
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_GarageVisits(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        TX_MainMenuManager::playCount = 0;
        auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
        const int mainMenu = engine->sceneIndex("Main Menu");
        for (int visit = 0; visit < 2; ++visit) {
            engine->loadScene(mainMenu);
            engine->runFrames(2, 1.0f / 60.0f);  // the scene built, its cars made
        }
        const TX_MainMenuManager* menu = TX_MainMenuManager::Instance();
        if (menu == nullptr || menu->instantiatedPlayerCars.size() < 5) {
            state.SkipWithError("the garage shows fewer than five cars");
            return;
        }
    }
}
BENCHMARK(BM_GarageVisits)->Unit(benchmark::kMillisecond);

}  // namespace
