#pragma once
// The car catalogue, the settings asset "TX_PlayerCars". Authored data, never
// written at run time.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/SelectablePlayerCars.h"

#include <vector>

class TX_PlayerCars : public engine::SettingsAsset {
public:
    // In catalogue order: index i is the car stored as selection i.
    std::vector<SelectablePlayerCars> playerCars;

    // The loaded asset, or null (with the asset library's error line).
    static TX_PlayerCars* Instance();

    static void describe(engine::TypeBuilder<TX_PlayerCars>& type) {
        type.field("playerCars", &TX_PlayerCars::playerCars);
    }
};
