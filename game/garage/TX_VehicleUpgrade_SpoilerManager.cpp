/*
 * Shows one of a car's spoilers and paints them all. gather fills the list once and hides
 * everything; CheckUpgrades then shows the stored index, while Upgrade shows a new index and
 * stores it. Paint works on the same list, so each of the three gathers first in case onCreate has
 * not run.
 */
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/CarAddOnChoice.h"
#include "game/garage/TX_VehicleUpgrade_Spoiler.h"

CarAddOnChoice TX_VehicleUpgrade_SpoilerManager::choice() const {
    return {*this, "spoiler", selectionKey()};
}

std::string TX_VehicleUpgrade_SpoilerManager::selectionKey() const {
    return PreferenceKeys::selectedSpoiler(object().transform().root()->name());
}

bool TX_VehicleUpgrade_SpoilerManager::isChoice(int index) const {
    // Counts the list as it stands, without gathering first.
    return CarAddOnChoice::isChoice(index, spoiler.size());
}

void TX_VehicleUpgrade_SpoilerManager::CheckUpgrades() {
    gather();
    selectedIndex = choice().showStored(CarAddOnChoice::objectsOf(spoiler));
}

void TX_VehicleUpgrade_SpoilerManager::Upgrade(int index) {
    gather();
    const CarAddOnChoice addOn = choice();
    // Storing comes after this check, so a refused index never replaces the stored one.
    if (!addOn.show(CarAddOnChoice::objectsOf(spoiler), index)) return;
    selectedIndex = index;
    addOn.store(index);
}

void TX_VehicleUpgrade_SpoilerManager::Paint(engine::Color color) {
    gather();
    // Every painted spoiler writes the same body colour key, so repeated writes agree.
    for (const engine::Ref<TX_VehicleUpgrade_Spoiler>& each : spoiler)
        if (TX_VehicleUpgrade_Spoiler* one = each.get()) one->UpdatePaint(color);
}

void TX_VehicleUpgrade_SpoilerManager::gather() {
    if (gathered_) return;
    gathered_ = true;
    const std::vector<TX_VehicleUpgrade_Spoiler*> found =
        object().getComponentsInChildren<TX_VehicleUpgrade_Spoiler>(/*includeInactive=*/true);
    spoiler.assign(found.begin(), found.end());
    // Only show is called, not store, leaving the player's choice for CheckUpgrades to read.
    choice().show(CarAddOnChoice::objectsOf(spoiler), PreferenceKeys::NoneSelected);
}

void TX_VehicleUpgrade_SpoilerManager::onCreate() { gather(); }

void TX_VehicleUpgrade_SpoilerManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_SpoilerManager>& type) {
    type.field("spoiler", &TX_VehicleUpgrade_SpoilerManager::spoiler)
        .field("selectedIndex", &TX_VehicleUpgrade_SpoilerManager::selectedIndex)
        .field("paintSpoilers", &TX_VehicleUpgrade_SpoilerManager::paintSpoilers);
}
