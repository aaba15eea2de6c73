#pragma once
// One row of the car catalogue (TX_PlayerCars): its position in the catalogue
// is the car's index, the number stored under "SelectedPlayerCarIndex".
// How the two prices decide the way a car is bought (and that a car with both
// at 0 or below is free) is the garage's business.

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

struct SelectablePlayerCars {
    // The car template; its name is the car's name in the ownership key.
    // Null when the data file names none (the row is then skipped).
    const engine::Template* car = nullptr;
    int price = 0;    // coins
    int diamond = 0;  // diamonds

    static void describe(engine::TypeBuilder<SelectablePlayerCars>& type) {
        type.field("car", &SelectablePlayerCars::car)
            .field("price", &SelectablePlayerCars::price)
            .field("diamond", &SelectablePlayerCars::diamond);
    }
};
