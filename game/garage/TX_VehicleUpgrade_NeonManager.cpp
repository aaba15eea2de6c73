/*
 * Restores and changes the neon shown on a car, leaving the showing and storing of the selection
 * to CarAddOnChoice. Both entry points call gather() first, so the alternatives start hidden
 * whichever runs first. Only Upgrade() also records colour ownership; restoring a stored choice
 * does not.
 */
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/CarAddOnChoice.h"
#include "game/garage/TX_VehicleUpgrade_Neon.h"

CarAddOnChoice TX_VehicleUpgrade_NeonManager::choice() const {
    return {*this, "neon", PreferenceKeys::selectedNeon(object().transform().root()->name())};
}

std::optional<std::string> TX_VehicleUpgrade_NeonManager::colorSuffix(int index) const {
    switch (index) {
        case 0: return red;
        case 1: return green;
        case 2: return blue;
        case 3: return yellow;
        case 4: return orange;
        case 5: return white;
        default: return std::nullopt;
    }
}

bool TX_VehicleUpgrade_NeonManager::isChoice(int index) const { return CarAddOnChoice::isChoice(index, neon.size()); }

void TX_VehicleUpgrade_NeonManager::CheckUpgrades() {
    gather();
    // A car without alternatives leaves selectedIndex as it is and never consults the stored
    // choice.
    if (neon.empty()) return;
    selectedIndex = choice().showStored(CarAddOnChoice::objectsOf(neon));
}

void TX_VehicleUpgrade_NeonManager::Upgrade(int index) {
    gather();
    const CarAddOnChoice addOn = choice();
    // A refused index returns before anything changes: selectedIndex, colour ownership and the
    // stored selection all stay as they were.
    if (!addOn.show(CarAddOnChoice::objectsOf(neon), index)) return;
    selectedIndex = index;
    // An index without a colour, such as -1, writes no ownership key, but the selection is still
    // stored below.
    if (const std::optional<std::string> suffix = colorSuffix(index))
        engine().preferences().setInt(PreferenceKeys::ownedNeon(object().transform().root()->name(), *suffix), 1);
    addOn.store(index);
}

void TX_VehicleUpgrade_NeonManager::gather() {
    // The hiding must happen only once. If CheckUpgrades() runs before onCreate(), a second pass
    // would hide the neon that was just restored.
    if (gathered_) return;
    gathered_ = true;
    choice().show(CarAddOnChoice::objectsOf(neon), PreferenceKeys::NoneSelected);
}

void TX_VehicleUpgrade_NeonManager::onCreate() { gather(); }

void TX_VehicleUpgrade_NeonManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_NeonManager>& type) {
    type.field("neon", &TX_VehicleUpgrade_NeonManager::neon)
        .field("selectedIndex", &TX_VehicleUpgrade_NeonManager::selectedIndex)
        .field("red", &TX_VehicleUpgrade_NeonManager::red)
        .field("green", &TX_VehicleUpgrade_NeonManager::green)
        .field("blue", &TX_VehicleUpgrade_NeonManager::blue)
        .field("white", &TX_VehicleUpgrade_NeonManager::white)
        .field("orange", &TX_VehicleUpgrade_NeonManager::orange)
        .field("yellow", &TX_VehicleUpgrade_NeonManager::yellow);
}
