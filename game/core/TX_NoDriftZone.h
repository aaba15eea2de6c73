#pragma once
// Marks an area of a track where drifting is not wanted, with the speed that
// applies there. Data only: nothing in the game acts on it yet.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

class TX_NoDriftZone : public engine::Component {
public:
    float speedLimit = 70.0f;  // km/h

    static void describe(engine::TypeBuilder<TX_NoDriftZone>& type) {
        type.field("speedLimit", &TX_NoDriftZone::speedLimit);
    }
};
