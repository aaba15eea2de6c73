#pragma once
// One row of the wheel catalogue (TX_SelectableWheels): its position is the
// wheel index of the "OwnedWheel" keys and of a car's "SelectedWheel" key.

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

struct Wheels {
    const engine::Template* wheel = nullptr;  // the wheel model template
    int price = 0;                            // coins

    static void describe(engine::TypeBuilder<Wheels>& type) {
        type.field("wheel", &Wheels::wheel).field("price", &Wheels::price);
    }
};
