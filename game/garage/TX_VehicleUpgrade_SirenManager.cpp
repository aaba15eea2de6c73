/*
 * Restores and changes the one siren a car shows, passing the gathered objects to a CarAddOnChoice
 * built afresh for each use. CheckUpgrades shows the stored index; Upgrade shows a new one and
 * then stores it. Both call gather first, so either may run before onCreate.
 */
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/CarAddOnChoice.h"
#include "game/garage/TX_VehicleUpgrade_Siren.h"

CarAddOnChoice TX_VehicleUpgrade_SirenManager::choice() const {
    return {*this, "siren", selectionKey()};
}

std::string TX_VehicleUpgrade_SirenManager::selectionKey() const {
    return PreferenceKeys::selectedSiren(object().transform().root()->name());
}

bool TX_VehicleUpgrade_SirenManager::isChoice(int index) const {
    return CarAddOnChoice::isChoice(index, sirens.size());
}

void TX_VehicleUpgrade_SirenManager::CheckUpgrades() {
    gather();
    // Without sirens the stored index is not consulted and selectedIndex keeps its value.
    if (sirens.empty()) return;
    selectedIndex = choice().showStored(CarAddOnChoice::objectsOf(sirens));
}

void TX_VehicleUpgrade_SirenManager::Upgrade(int index) {
    gather();
    const CarAddOnChoice addOn = choice();
    // A refused index changes neither selectedIndex nor the stored choice.
    if (!addOn.show(CarAddOnChoice::objectsOf(sirens), index)) return;
    selectedIndex = index;
    addOn.store(index);
}

void TX_VehicleUpgrade_SirenManager::gather() {
    if (gathered_) return;
    // Set once for good: the search takes only switched-on sirens, so a second one would miss
    // those hidden below.
    gathered_ = true;
    const std::vector<TX_VehicleUpgrade_Siren*> found = CarAddOnChoice::switchedOnIn<TX_VehicleUpgrade_Siren>(object());
    sirens.assign(found.begin(), found.end());
    choice().show(CarAddOnChoice::objectsOf(sirens), PreferenceKeys::NoneSelected);
}

void TX_VehicleUpgrade_SirenManager::onCreate() { gather(); }

void TX_VehicleUpgrade_SirenManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_SirenManager>& type) {
    type.field("sirens", &TX_VehicleUpgrade_SirenManager::sirens)
        .field("selectedIndex", &TX_VehicleUpgrade_SirenManager::selectedIndex);
}
