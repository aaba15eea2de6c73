#pragma once
// The performance upgrades of one car, on the car (its root or a child). The
// car template gives it three child objects "Engine", "Brake" and "Handling",
// each with its upgrade component; the references are set in the template and
// gathered again at creation (the first component of each type on this object
// or its active descendants), and on first use by an applier that runs first.
//
// Initialize() (from TX_ModApplier each time the car is enabled) applies the
// stored levels: a stored level above 5 is ignored, the component keeps its
// own and stores it back over the bad value; 5 and below, negatives too, is
// taken. The three upgrade operations raise one class by a level (at most to
// 5) and always re-apply and re-store it. engineLevel, brakeLevel and
// handlingLevel mirror the components' levels each frame for the garage.

#include "engine/Component.h"

class TX_VehicleUpgrade_Engine;
class TX_VehicleUpgrade_Brake;
class TX_VehicleUpgrade_Handling;
class VehicleUpgradeStat;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_UpgradeManager : public engine::Component {
public:
    engine::Ref<TX_VehicleUpgrade_Engine> engine;
    engine::Ref<TX_VehicleUpgrade_Brake> brake;
    engine::Ref<TX_VehicleUpgrade_Handling> handling;
    int engineLevel = 0;
    int brakeLevel = 0;
    int handlingLevel = 0;

    // Does nothing (with a warning) while any of the three is missing.
    void Initialize();
    void UpgradeEngine();
    void UpgradeHandling();
    void UpgradeBrake();

    void onCreate() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_UpgradeManager>& type);

private:
    // Fills in any missing reference from this object and its active descendants.
    void gatherUpgrades();
    bool hasAllUpgrades();
    static void applyStoredLevel(VehicleUpgradeStat& upgrade);
    static void raiseLevel(VehicleUpgradeStat* upgrade);
};
