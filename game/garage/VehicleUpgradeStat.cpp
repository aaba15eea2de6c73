/*
 * Moves one controller value between the car's own default and a ceiling according to the level,
 * and stores that level.
 */
#include "game/garage/VehicleUpgradeStat.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehicleController.h"

void VehicleUpgradeStat::setLevel(int level) {
    if (level > PreferenceKeys::MaxUpgradeLevel) return;
    level_ = level;
}

vehicle::VehicleController* VehicleUpgradeStat::carController() const {
    if (!carController_) {
        carController_ = object().getComponentInParent<vehicle::VehicleController>();
        if (!carController_) engine::Log::warning("The upgrade finds no VehicleController on its car", &object());
    }
    return carController_.get();
}

std::string VehicleUpgradeStat::levelKey() const {
    return object().transform().root()->name() + keySuffix_;
}

void VehicleUpgradeStat::takeDefault() {
    if (defaultTaken_) return;
    if (vehicle::VehicleController* car = carController()) {
        default_ = car->*value_;
        defaultTaken_ = true;
    }
}

void VehicleUpgradeStat::liftCeiling() {
    if (vehicle::VehicleController* car = carController())
        if (car->*value_ > ceiling_) ceiling_ = car->*value_;
}

void VehicleUpgradeStat::UpdateStats() {
    // The default must be read before the value is overwritten below, or an upgraded value would
    // become the base.
    takeDefault();
    liftCeiling();
    if (vehicle::VehicleController* car = carController()) {
        // Level 2 with default 100 and ceiling 150 gives share 0.4 and value 120. Without the
        // cast, integer division would make levels 1 to 4 count as 0.
        const float share = engine::clamp01(static_cast<float>(level_) / PreferenceKeys::MaxUpgradeLevel);
        car->*value_ = default_ + share * (ceiling_ - default_);
    }
    // The level is stored even when no controller was found.
    engine().preferences().setInt(levelKey(), level_);
}

void VehicleUpgradeStat::onCreate() { takeDefault(); }

void VehicleUpgradeStat::onFrame() { liftCeiling(); }
