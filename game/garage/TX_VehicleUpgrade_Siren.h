#pragma once
// Marks one siren alternative of a car (its flashing lamps and its sound are
// the object's own components and children). The siren manager gathers only
// active ones, so siren alternatives stay active in the car template.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Siren : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Siren>&) {}
};
