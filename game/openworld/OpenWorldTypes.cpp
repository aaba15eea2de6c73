#include "game/openworld/OpenWorldTypes.h"

#include "engine/EntryPoints.h"
#include "engine/data/TypeRegistry.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PoliceManager.h"
#include "game/openworld/PolicePostManager.h"
#include "game/openworld/PoliceSpeedTrap.h"

void registerOpenWorldTypes(engine::TypeRegistry& types) {
    types.addComponent<PlayerSpeedDetector>("PlayerSpeedDetector");
    types.addComponent<PoliceSpeedTrap>("PoliceSpeedTrap");
    types.addComponent<PoliceManager>("PoliceManager");
    types.addComponent<PolicePostManager>("PolicePostManager");
    types.addComponent<PoliceAIController>("PoliceAIController");
    types.addComponent<GameManager>("GameManager");

    engine::EntryPoints& entryPoints = types.entryPoints();
    entryPoints.add("PoliceAIController.ApplyPenaltyAndReload", &PoliceAIController::ApplyPenaltyAndReload);
    entryPoints.add("GameManager.ReloadScene", &GameManager::ReloadScene);
    entryPoints.add("PoliceManager.ResetAllTraps", &PoliceManager::ResetAllTraps);
    entryPoints.add("PolicePostManager.ResetAllPosts", &PolicePostManager::ResetAllPosts);
    // The argument object's post; no object (or a destroyed one) resets nothing.
    entryPoints.add("PolicePostManager.ResetPost", &PolicePostManager::ResetPost);
}
