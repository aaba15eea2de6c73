#pragma once
// The engine upgrade of a car (VehicleUpgradeStat.h): its level drives the
// controller's maximum engine torque, N*m per wheel at the torque curve's peak;
// stored under the car's root name + "EngineLevel". The ceiling maxEngine is
// set per car template.

#include "game/garage/VehicleUpgradeStat.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Engine : public VehicleUpgradeStat {
public:
    static constexpr float kCeilingDefault = 750.0f;

    TX_VehicleUpgrade_Engine();

    int engineLevel() const { return level(); }
    void setEngineLevel(int level) { setLevel(level); }
    float defEngine() const { return defaultValue(); }
    float maxEngine() const { return ceiling(); }

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Engine>& type);
};
