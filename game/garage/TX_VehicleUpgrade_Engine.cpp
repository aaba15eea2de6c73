/*
 * Ties the shared upgrade logic to the controller's maxEngineTorque and the "EngineLevel" key, and
 * exposes the inherited ceiling as the field "maxEngine".
 */
#include "game/garage/TX_VehicleUpgrade_Engine.h"

#include "engine/data/TypeRegistry.h"
#include "vehicle/VehicleController.h"

TX_VehicleUpgrade_Engine::TX_VehicleUpgrade_Engine()
    : VehicleUpgradeStat(&vehicle::VehicleController::maxEngineTorque, "EngineLevel", kCeilingDefault) {}

void TX_VehicleUpgrade_Engine::describe(engine::TypeBuilder<TX_VehicleUpgrade_Engine>& type) {
    type.field("maxEngine", &TX_VehicleUpgrade_Engine::ceiling_);
}
