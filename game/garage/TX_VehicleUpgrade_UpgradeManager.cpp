/*
 * Carries the levels of a car's three upgrades between the preferences, the upgrade components and
 * the mirror fields. Initialize reads the stored levels, the Upgrade methods raise one, and both
 * end in UpdateStats, which applies the level and stores it. References are looked up again before
 * each of these uses while they are empty.
 */
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_VehicleUpgrade_Brake.h"
#include "game/garage/TX_VehicleUpgrade_Engine.h"
#include "game/garage/TX_VehicleUpgrade_Handling.h"

void TX_VehicleUpgrade_UpgradeManager::gatherUpgrades() {
    // Only empty references are searched for, so one set in the template stays.
    if (!engine) engine = object().getComponentInChildren<TX_VehicleUpgrade_Engine>();
    if (!brake) brake = object().getComponentInChildren<TX_VehicleUpgrade_Brake>();
    if (!handling) handling = object().getComponentInChildren<TX_VehicleUpgrade_Handling>();
}

bool TX_VehicleUpgrade_UpgradeManager::hasAllUpgrades() {
    gatherUpgrades();
    return engine && brake && handling;
}

void TX_VehicleUpgrade_UpgradeManager::applyStoredLevel(VehicleUpgradeStat& upgrade) {
    const std::string key = upgrade.levelKey();
    const int stored = upgrade.engine().preferences().getInt(key, PreferenceKeys::UpgradeLevelMissing);
    // This only reports; setLevel does the refusing. With 7 stored and the component at 2,
    // setLevel(7) changes nothing and UpdateStats then writes 2 over the 7.
    if (stored > PreferenceKeys::MaxUpgradeLevel)
        engine::Log::warning("\"" + key + "\" holds the level " + std::to_string(stored) + ", above " +
                                 std::to_string(PreferenceKeys::MaxUpgradeLevel) + "; the level " +
                                 std::to_string(upgrade.level()) + " is kept and stored",
                             &upgrade.object());
    upgrade.setLevel(stored);
    upgrade.UpdateStats();
}

void TX_VehicleUpgrade_UpgradeManager::Initialize() {
    // All or nothing: one missing upgrade leaves the other two unapplied as well.
    if (!hasAllUpgrades()) {
        engine::Log::warning("The upgrade manager lacks its Engine, Brake or Handling upgrade; no level is applied",
                             &object());
        return;
    }
    applyStoredLevel(*engine);
    applyStoredLevel(*brake);
    applyStoredLevel(*handling);
}

void TX_VehicleUpgrade_UpgradeManager::raiseLevel(VehicleUpgradeStat* upgrade) {
    if (upgrade == nullptr) return;
    // From 4 this gives 5; at 5 the 6 is refused, and UpdateStats applies and stores 5 again.
    upgrade->setLevel(upgrade->level() + 1);
    upgrade->UpdateStats();
}

void TX_VehicleUpgrade_UpgradeManager::UpgradeEngine() {
    gatherUpgrades();
    raiseLevel(engine.get());
}

void TX_VehicleUpgrade_UpgradeManager::UpgradeHandling() {
    gatherUpgrades();
    raiseLevel(handling.get());
}

void TX_VehicleUpgrade_UpgradeManager::UpgradeBrake() {
    gatherUpgrades();
    raiseLevel(brake.get());
}

void TX_VehicleUpgrade_UpgradeManager::onCreate() { gatherUpgrades(); }

void TX_VehicleUpgrade_UpgradeManager::onFrame() {
    // Until all three exist the mirror fields keep their last values.
    if (!engine || !brake || !handling) return;
    engineLevel = engine->level();
    brakeLevel = brake->level();
    handlingLevel = handling->level();
}

void TX_VehicleUpgrade_UpgradeManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_UpgradeManager>& type) {
    type.field("engine", &TX_VehicleUpgrade_UpgradeManager::engine)
        .field("brake", &TX_VehicleUpgrade_UpgradeManager::brake)
        .field("handling", &TX_VehicleUpgrade_UpgradeManager::handling);
}
