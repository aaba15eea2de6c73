/*
 * Makes the open-world classes known to the engine's type registry by name, then binds names of
 * the form "Class.Method" to their member functions so that scene controls can call them. The two
 * halves are separate: a class may be registered without having an entry point, as PenaltySummary
 * is. Both kinds of name are plain strings that the compiler does not compare with the class or
 * method beside them, so a rename in C++ leaves them as they were.
 */
#include "game/openworld/OpenWorldTypes.h"

#include "engine/EntryPoints.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "game/openworld/AudioTrigger.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/MissionCarData.h"
#include "game/openworld/MissionGoal.h"
#include "game/openworld/PenaltySummary.h"
#include "game/openworld/PlayerTrigger.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PoliceManager.h"
#include "game/openworld/PolicePostManager.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "game/openworld/PursuitIndicator.h"
#include "game/openworld/RandomObjectSpawner.h"
#include "game/openworld/ScorchMoneyAdd.h"
#include "game/openworld/SpawnCaller.h"
#include "game/openworld/SpeedLimitSign.h"
#include "game/openworld/SpeedingWarning.h"
#include "game/openworld/TrafficCar.h"
#include "game/openworld/TrafficManager.h"
#include "game/openworld/UniversalWheelManager.h"

#include <string>

void registerOpenWorldTypes(engine::TypeRegistry& types) {
    types.addComponent<PlayerSpeedDetector>("PlayerSpeedDetector");
    types.addComponent<PoliceSpeedTrap>("PoliceSpeedTrap");
    types.addComponent<PoliceManager>("PoliceManager");
    types.addComponent<PolicePostManager>("PolicePostManager");
    types.addComponent<PoliceAIController>("PoliceAIController");
    // Registered by the same call as the classes that declare a describe for their fields,
    // although GameManager declares none.
    types.addComponent<GameManager>("GameManager");
    types.addComponent<SpeedingWarning>("SpeedingWarning");
    types.addComponent<PursuitIndicator>("PursuitIndicator");
    types.addComponent<SpeedLimitSign>("SpeedLimitSign");
    types.addComponent<PenaltySummary>("PenaltySummary");
    // A row type held by value in CarMemoryManager::missionCars and not a component, hence
    // addStruct.
    types.addStruct<MissionCarData>("MissionCarData");
    types.addComponent<CarMemoryManager>("CarMemoryManager");
    types.addComponent<PlayerTrigger>("PlayerTrigger");
    types.addComponent<MissionGoal>("MissionGoal");
    types.addComponent<ScorchMoneyAdd>("ScorchMoneyAdd");
    types.addComponent<SpawnCaller>("SpawnCaller");
    types.addComponent<RandomObjectSpawner>("RandomObjectSpawner");
    types.addComponent<AudioTrigger>("AudioTrigger");
    types.addComponent<UniversalWheelManager>("UniversalWheelManager");
    types.addComponent<TrafficCar>("TrafficCar");
    types.addComponent<TrafficManager>("TrafficManager");

    // The same add takes methods without an argument, such as ReloadScene, and methods with one,
    // such as SpawnMissionCar, which receives the mission id as a string.
    engine::EntryPoints& entryPoints = types.entryPoints();
    entryPoints.add("PoliceAIController.ApplyPenaltyAndReload", &PoliceAIController::ApplyPenaltyAndReload);
    // Reloads without charging anything; the fine is taken in ApplyFineAndReload, which is not
    // bound here.
    entryPoints.add("GameManager.ReloadScene", &GameManager::ReloadScene);
    entryPoints.add("PoliceManager.ResetAllTraps", &PoliceManager::ResetAllTraps);
    entryPoints.add("PolicePostManager.ResetAllPosts", &PolicePostManager::ResetAllPosts);
    entryPoints.add("TrafficManager.ClearTraffic", &TrafficManager::ClearTraffic);
    // The argument object's post; no object (or a destroyed one) resets nothing.
    entryPoints.add("PolicePostManager.ResetPost", &PolicePostManager::ResetPost);

    // The mission buttons: a mission id lends that row's car; the give-up
    // button and the goals hand the player's own car back.
    entryPoints.add("CarMemoryManager.SpawnMissionCar", &CarMemoryManager::SpawnMissionCar);
    entryPoints.add("CarMemoryManager.CompleteMissionAndReturnToPlayerCar",
                    &CarMemoryManager::CompleteMissionAndReturnToPlayerCar);
    // This and the next four bindings take no argument, so the control cannot choose a car; which
    // one is meant comes from the manager's own state.
    entryPoints.add("CarMemoryManager.SpawnSavedCar", &CarMemoryManager::SpawnSavedCar);
    entryPoints.add("CarMemoryManager.SaveCurrentCar", &CarMemoryManager::SaveCurrentCar);
    entryPoints.add("CarMemoryManager.DisableCurrentCar", &CarMemoryManager::DisableCurrentCar);
    entryPoints.add("CarMemoryManager.EnableSavedCar", &CarMemoryManager::EnableSavedCar);
    entryPoints.add("CarMemoryManager.DespawnCurrentCar", &CarMemoryManager::DespawnCurrentCar);
    // Has to be called after SpawnMissionCar, since Begin only logs a warning while no mission car
    // is out. Begin does not compare the lent car with its own missionId, so the control must pass
    // SpawnMissionCar the id that belongs to this goal.
    entryPoints.add("MissionGoal.Begin", &MissionGoal::Begin);
    entryPoints.add("ScorchMoneyAdd.AddMoney", &ScorchMoneyAdd::AddMoney);
    // The amount comes with the call; MissionGoal calls the same method directly with its reward.
    entryPoints.add("ScorchMoneyAdd.AddMoneyWithAmount", &ScorchMoneyAdd::AddMoneyWithAmount);
    entryPoints.add("ScorchMoneyAdd.HideAllEffects", &ScorchMoneyAdd::HideAllEffects);
    entryPoints.add("SpawnCaller.CallSpawn", &SpawnCaller::CallSpawn);
    // The wheel stand's buttons name a wheel template by its asset name; an
    // unknown name is the loader's log line and no change.
    entryPoints.add<UniversalWheelManager>(
        "UniversalWheelManager.ChangeToCustomWheels", [](UniversalWheelManager& wheels, const std::string& name) {
            // The control can supply only a name while ChangeToCustomWheels takes a template, so
            // the lookup happens here, through the engine of the component being called. The
            // result is passed on without a check.
            wheels.ChangeToCustomWheels(wheels.engine().assets().findTemplate(name));
        });
    entryPoints.add("UniversalWheelManager.RestoreOriginalWheels", &UniversalWheelManager::RestoreOriginalWheels);
    entryPoints.add("UniversalWheelManager.DebugWheelStructure", &UniversalWheelManager::DebugWheelStructure);
}
