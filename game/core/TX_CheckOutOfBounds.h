#pragma once
// A trigger volume around the track: the player's car that enters it is put
// back at the race manager's spawn point, standing still.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

class TX_CheckOutOfBounds : public engine::Component {
public:
    bool reposition = true;  // off: the trigger only marks the area

    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<TX_CheckOutOfBounds>& type) {
        type.field("reposition", &TX_CheckOutOfBounds::reposition);
    }
};
