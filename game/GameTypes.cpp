#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Layers.h"
#include "engine/ui/EntryPoints.h"
#include "game/core/SelectablePlayerCars.h"
#include "game/core/TX_Ads.h"
#include "game/core/TX_CheckOutOfBounds.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_NoDriftZone.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_Prop.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/core/TX_Settings.h"
#include "game/core/Wheels.h"
#include "game/options/TX_CreateAudioSource.h"
#include "game/options/TX_PlaySound.h"

void registerGameTypes(engine::TypeRegistry& types) {
    // Profile and settings assets.
    types.addStruct<SelectablePlayerCars>("SelectablePlayerCars");
    types.addStruct<Wheels>("Wheels");
    types.addAsset<TX_Settings>("TX_Settings");
    types.addAsset<TX_PlayerCars>("TX_PlayerCars");
    types.addAsset<TX_SelectableWheels>("TX_SelectableWheels");
    types.addAsset<TX_Ads>("TX_Ads");

    // The race.
    types.addEnum<TX_GameplayManager::GameType>(
        "TX_GameplayManager.GameType",
        {{"CountDown", TX_GameplayManager::GameType::CountDown}, {"FreeRide", TX_GameplayManager::GameType::FreeRide}});
    types.addComponent<TX_GameplayManager>("TX_GameplayManager");
    // The race's public operations, for the scene's controls and scenarios.
    auto& entryPoints = engine::EntryPoints::shared();
    entryPoints.add("TX_GameplayManager.Pause", &TX_GameplayManager::Pause);
    entryPoints.add("TX_GameplayManager.Quit", &TX_GameplayManager::Quit);
    entryPoints.add("TX_GameplayManager.Restart", &TX_GameplayManager::Restart);
    entryPoints.add("TX_GameplayManager.Replay", &TX_GameplayManager::Replay);

    // Drift scoring and the track's scene pieces.
    types.addComponent<TX_PlayerManager>("TX_PlayerManager");
    types.addComponent<TX_CheckOutOfBounds>("TX_CheckOutOfBounds");
    types.addComponent<TX_Prop>("TX_Prop");
    types.addComponent<TX_NoDriftZone>("TX_NoDriftZone");

    types.addComponent<TX_CreateAudioSource>("TX_CreateAudioSource");
    types.addComponent<TX_PlaySound>("TX_PlaySound");
}

void nameGameLayers() {
    // The drift assister's own layer, so that collision filters and the
    // crash reset's ignored layers can single it out.
    constexpr int kDriftAssisterLayer = 8;
    engine::Layers::setName(kDriftAssisterLayer, "TX_DriftAssister");
}
