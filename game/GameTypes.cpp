#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/SelectablePlayerCars.h"
#include "game/core/TX_Ads.h"
#include "game/core/TX_PlayerCars.h"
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

    types.addComponent<TX_CreateAudioSource>("TX_CreateAudioSource");
    types.addComponent<TX_PlaySound>("TX_PlaySound");
}
