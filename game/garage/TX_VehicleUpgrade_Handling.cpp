/*
 * Ties the shared upgrade logic to the controller's tractionAssistStrength and the "HandlingLevel"
 * key, and exposes the inherited ceiling as the field "maxHandling".
 */
#include "game/garage/TX_VehicleUpgrade_Handling.h"

#include "engine/data/TypeRegistry.h"
#include "vehicle/VehicleController.h"

TX_VehicleUpgrade_Handling::TX_VehicleUpgrade_Handling()
    : VehicleUpgradeStat(&vehicle::VehicleController::tractionAssistStrength, "HandlingLevel", kCeilingDefault) {}

void TX_VehicleUpgrade_Handling::describe(engine::TypeBuilder<TX_VehicleUpgrade_Handling>& type) {
    type.field("maxHandling", &TX_VehicleUpgrade_Handling::ceiling_);
}
