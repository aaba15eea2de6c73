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
class TX_VehicleUpgrade_DecalManager;
class TX_VehicleUpgrade_NeonManager;
class TX_VehicleUpgrade_PaintManager;
class TX_VehicleUpgrade_SirenManager;
class TX_VehicleUpgrade_SpoilerManager;
class TX_VehicleUpgrade_UpgradeManager;
class TX_VehicleUpgrade_WheelManager;

class TX_ModApplier : public engine::Component {
public:
    TX_VehicleUpgrade_UpgradeManager* upgradeManager();
    TX_VehicleUpgrade_PaintManager* paintManager();
    TX_VehicleUpgrade_WheelManager* wheelManager();
    TX_VehicleUpgrade_DecalManager* decalManager();
    TX_VehicleUpgrade_SpoilerManager* spoilerManager();
    TX_VehicleUpgrade_NeonManager* neonManager();
    TX_VehicleUpgrade_SirenManager* sirenManager();

    // Levels, paint, wheels, decals, spoiler, neon, siren, in that order;
    // then every active upgrade button of the scene acts on this car.
    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_ModApplier>& type);

private:
    // The cached manager, looked up again while it is empty.
    template <class Manager>
    Manager* cached(engine::Ref<Manager>& cache);

    engine::Ref<TX_VehicleUpgrade_UpgradeManager> _upgradeManager;
    engine::Ref<TX_VehicleUpgrade_PaintManager> _paintManager;
    engine::Ref<TX_VehicleUpgrade_WheelManager> _wheelManager;
    engine::Ref<TX_VehicleUpgrade_DecalManager> _decalManager;
    engine::Ref<TX_VehicleUpgrade_SpoilerManager> _spoilerManager;
    engine::Ref<TX_VehicleUpgrade_NeonManager> _neonManager;
    engine::Ref<TX_VehicleUpgrade_SirenManager> _sirenManager;
};
