#pragma once
// Marks the root of a wheel model template (a rim and tyre that the wheel
// change puts on a car) and tells how big the wheel is, so that the car's
// wheel colliders can be sized to it.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace vehicle {

class WheelModel : public engine::Component {
public:
    float radius = 0.34f;  // metres, from the hub to the tyre's tread

    static void describe(engine::TypeBuilder<WheelModel>& type) { type.field("radius", &WheelModel::radius); }
};

}  // namespace vehicle
