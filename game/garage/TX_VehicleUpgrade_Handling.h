#pragma once
// The handling upgrade of a car (VehicleUpgradeStat.h): its level drives the
// controller's traction-assist strength, 0..1;
// stored under the car's root name + "HandlingLevel". The ceiling maxHandling is
// set per car template.

#include "game/garage/VehicleUpgradeStat.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Handling : public VehicleUpgradeStat {
public:
    static constexpr float kCeilingDefault = 0.4f;

    TX_VehicleUpgrade_Handling();

    int handlingLevel() const { return level(); }
    void setHandlingLevel(int level) { setLevel(level); }
    float defHandling() const { return defaultValue(); }
    float maxHandling() const { return ceiling(); }

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Handling>& type);
};
