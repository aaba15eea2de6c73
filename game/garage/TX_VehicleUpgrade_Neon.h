#pragma once
// Marks one neon underglow alternative of a car (its lights and strips are
// the object's children); the neon manager lists these in the car template.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Neon : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Neon>&) {}
};
