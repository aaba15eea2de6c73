#pragma once
// The per-car applier, on every player car's root object beside its
// TX_PlayerManager. Each time the car is enabled (spawned in the garage or a
// race, shown again in the showroom) it has each of the car's upgrade and
// looks managers apply what the preference store holds for this car, in a
// fixed order. This is the only path by which stored customisation reaches a
// car.
//
// The managers are found among the car's own object and its active
// descendants on first use and cached; a car may lack any of them, and an
// accessor then returns null.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_ModApplier : public engine::Component {
public:
    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_ModApplier>& type);
};
