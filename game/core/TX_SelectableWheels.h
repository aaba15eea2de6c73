#pragma once
// The wheel catalogue, the settings asset "TX_SelectableWheels". Authored
// data, never written at run time.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/Wheels.h"

#include <vector>

class TX_SelectableWheels : public engine::SettingsAsset {
public:
    // In catalogue order: index i is wheel i of the ownership and selection keys.
    std::vector<Wheels> wheels;

    // The loaded asset, or null (with the asset library's error line).
    static TX_SelectableWheels* Instance();

    static void describe(engine::TypeBuilder<TX_SelectableWheels>& type) {
        type.field("wheels", &TX_SelectableWheels::wheels);
    }
};
