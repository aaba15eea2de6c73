/*
 * Gives police cars their link to this manager when a scene loads, and on an arrest takes the fine
 * out of the TX_API balance before loading the active scene again.
 */
#include "game/openworld/GameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/TX_API.h"
#include "game/openworld/PoliceAIController.h"

#include <algorithm>

void GameManager::onCreate() {
    sceneLoaded_ =
        engine::EventSubscription(engine().sceneLoaded, [this](const engine::Scene& scene) { OnSceneLoaded(scene); });
}

void GameManager::onDestroy() { sceneLoaded_.reset(); }

void GameManager::OnSceneLoaded(const engine::Scene&) {
    for (PoliceAIController* police : engine().findComponents<PoliceAIController>())
        if (!police->gameManager) police->gameManager = this;
    engine::Log::info("✅ GameManager подключен к полиции в новой сцене", &object());
}

int GameManager::fineCharged(int fineAmount, int balance) {
    const int fine = std::min(fineAmount, balance);
    // A fine of 500 on a balance of 300 takes 300. On a balance of -20 the minimum is -20, which
    // gives 0.
    return fine >= 1 ? fine : 0;
}

void GameManager::ApplyFineAndReload(int fineAmount) {
    if (const int fine = fineCharged(fineAmount, TX_API::GetCurrency()); fine >= 1) TX_API::AddCurrency(-fine);
    ReloadScene();
}

void GameManager::ReloadScene() { engine().loadScene(engine().activeScene().buildIndex()); }
