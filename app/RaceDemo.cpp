/*
 * Runs one race on "Gameplay_1" with an autopilot at the wheel and reports its progress and the
 * coins before and after. The event handlers share local variables with the main flow: the finish
 * handler sets the flag that ends the stepping loop and leaves the coin total for the closing
 * report. The exit code is 1 if the scene is unknown or the race runs out of time.
 */
#include "app/RaceDemo.h"

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "game/core/TX_API.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_PlayerManager.h"
#include "vehicle/DriftAutopilot.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kLongestRaceSeconds = 600.0f;  // game time; a race that runs longer is reported

}  // namespace

int runRaceDemo(engine::Engine& engine, std::FILE* report) {
    const int scene = engine.sceneIndex("Gameplay_1");
    if (scene < 0) {
        engine::Log::error("The build list has no \"Gameplay_1\" scene for the race");
        return 1;
    }
    const int balanceBefore = TX_API::GetCurrency();
    std::fprintf(report, "\nRace on \"Gameplay_1\", coins before: %d\n", balanceBefore);

    bool finished = false;
    int drifts = 0;
    float coins = 0.0f;
    // The three subscriptions are made before the scene is loaded, so that no event raised during
    // loading or the first frames is missed.
    const engine::EventSubscription started(TX_GameplayManager::OnRaceStarted, [&] {
        TX_GameplayManager* race = TX_GameplayManager::Instance();
        if (race != nullptr && race->currentPlayerCar)
            race->currentPlayerCar->object().addComponent<vehicle::DriftAutopilot>();
        std::fprintf(report, "  %6.2f s  the race starts; the drift autopilot takes the wheel\n", engine.time().time());
    });
    const engine::EventSubscription banked(TX_PlayerManager::OnDriftScoreAchieved, [&](TX_PlayerManager* scorer) {
        ++drifts;
        std::fprintf(report, "  %6.2f s  drift banked: %.0f points in all, %.0f coins in all, multiplier %d\n",
                     engine.time().time(), scorer->totalDriftPoints, scorer->totalDriftCoins, scorer->currentMP);
    });
    const engine::EventSubscription done(TX_GameplayManager::OnRaceFinished, [&](TX_PlayerManager* scorer) {
        finished = true;
        // Adds the coins of the drift still in progress to the total: 120 and 15.5 give 135.5.
        // Without a scorer the race still counts as finished, with 0 coins.
        coins = scorer != nullptr ? scorer->totalDriftCoins + scorer->currentDriftCoins : 0.0f;
    });

    engine.loadScene(scene);
    while (!finished && engine.time().time() < kLongestRaceSeconds) engine.step(kFrameSeconds);
    // The loop compares the limit with the engine's own clock, not with a start time taken here,
    // so game time already on that clock counts towards it.
    if (!finished) {
        engine::Log::error("The race did not finish within " + std::to_string(kLongestRaceSeconds) + " s");
        return 1;
    }
    // The paid figure is worked out here by dropping the fraction, so 135.5 coins print as 135.
    // The balance on the next line is read from the game, which lets the two be compared.
    std::fprintf(report, "  %6.2f s  the race is over: %d drifts banked, %.2f coins earned, paid %d\n",
                 engine.time().time(), drifts, coins, static_cast<int>(std::trunc(coins)));
    std::fprintf(report, "Coins after: %d\n", TX_API::GetCurrency());
    return 0;
}

}  // namespace app
