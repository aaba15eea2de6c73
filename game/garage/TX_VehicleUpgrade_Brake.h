#pragma once
// The brake upgrade of a car (VehicleUpgradeStat.h): its level drives the
// controller's brake torque, N*m per wheel at full pedal;
// stored under the car's root name + "BrakeLevel". The ceiling maxBrake is
// set per car template.

#include "game/garage/VehicleUpgradeStat.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Brake : public VehicleUpgradeStat {
public:
    static constexpr float kCeilingDefault = 4000.0f;

    TX_VehicleUpgrade_Brake();

    int brakeLevel() const { return level(); }
    void setBrakeLevel(int level) { setLevel(level); }
    float defBrake() const { return defaultValue(); }
    float maxBrake() const { return ceiling(); }

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Brake>& type);
};
