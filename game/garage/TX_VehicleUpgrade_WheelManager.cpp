/*
 * Turns a wheel index into a catalogue template and fits it to the car. Initialize takes the index
 * from the preferences and UpdateWheel from its caller; both go through catalogueWheel, which
 * filters bad indices, and then fit, which finds the controller and changes the wheels.
 */
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_SelectableWheels.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WheelChange.h"

void TX_VehicleUpgrade_WheelManager::onCreate() {
    if (!carController) carController = object().getComponentInParent<vehicle::VehicleController>();
}

const engine::Template* TX_VehicleUpgrade_WheelManager::catalogueWheel(int wheelIndex) const {
    const TX_SelectableWheels* catalogue = TX_SelectableWheels::Instance();
    // Without a catalogue the result is null, with no warning from here.
    if (catalogue == nullptr) return nullptr;
    const int count = static_cast<int>(catalogue->wheels.size());
    // With 4 rows the valid indices are 0 to 3, so 4 is refused.
    if (wheelIndex < 0 || wheelIndex >= count) {
        engine::Log::warning("Wheel " + std::to_string(wheelIndex) + " is not in the wheel catalogue (0.." +
                                 std::to_string(count - 1) + "); the car keeps its wheels",
                             &object());
        return nullptr;
    }
    const engine::Template* wheel = catalogue->wheels[static_cast<std::size_t>(wheelIndex)].wheel;
    if (wheel == nullptr)
        engine::Log::warning("Wheel " + std::to_string(wheelIndex) + " of the catalogue has no template; the car " +
                                 "keeps its wheels",
                             &object());
    return wheel;
}

void TX_VehicleUpgrade_WheelManager::fit(const engine::Template& wheel) {
    // onCreate fills only an empty reference, so it doubles as the lookup when fit runs before
    // creation.
    if (!carController) onCreate();
    vehicle::VehicleController* car = carController.get();
    if (car == nullptr) {
        engine::Log::warning("The wheel manager finds no VehicleController on its car", &object());
        return;
    }
    vehicle::changeWheels(*car, wheel, true);
}

void TX_VehicleUpgrade_WheelManager::Initialize() {
    const int stored = engine().preferences().getInt(PreferenceKeys::selectedWheel(object().transform().root()->name()),
                                                     PreferenceKeys::NoneSelected);
    // Having no choice is normal, so it returns before catalogueWheel could warn about the index.
    if (stored == PreferenceKeys::NoneSelected) return;
    if (const engine::Template* wheel = catalogueWheel(stored)) fit(*wheel);
}

void TX_VehicleUpgrade_WheelManager::UpdateWheel(int wheelIndex) {
    const engine::Template* wheel = catalogueWheel(wheelIndex);
    if (wheel == nullptr) return;
    // Stored only after the lookup succeeded, so no bad index gets in, and before fitting, so the
    // choice is kept even if no controller is found.
    engine().preferences().setInt(PreferenceKeys::selectedWheel(object().transform().root()->name()), wheelIndex);
    fit(*wheel);
}

void TX_VehicleUpgrade_WheelManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_WheelManager>& type) {
    type.field("carController", &TX_VehicleUpgrade_WheelManager::carController);
}
