/*
 * Ties the shared upgrade logic to the controller's brakeTorque and the "BrakeLevel" key, and
 * exposes the inherited ceiling as the field "maxBrake".
 */
#include "game/garage/TX_VehicleUpgrade_Brake.h"

#include "engine/data/TypeRegistry.h"
#include "vehicle/VehicleController.h"

TX_VehicleUpgrade_Brake::TX_VehicleUpgrade_Brake()
    : VehicleUpgradeStat(&vehicle::VehicleController::brakeTorque, "BrakeLevel", kCeilingDefault) {}

void TX_VehicleUpgrade_Brake::describe(engine::TypeBuilder<TX_VehicleUpgrade_Brake>& type) {
    type.field("maxBrake", &TX_VehicleUpgrade_Brake::ceiling_);
}
