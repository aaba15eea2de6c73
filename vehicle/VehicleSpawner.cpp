/*
 * Creates a car from a template and returns its controller with the requested control and engine
 * state applied. spawn() copies the template, makes sure the copy is active, looks for the
 * controller on its root and only then applies the options.
 */
#include "vehicle/VehicleSpawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/Template.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

namespace vehicle {

VehicleController* VehicleSpawner::spawn(engine::Engine& engine, const engine::Template& carTemplate,
                                         engine::Vec3 position, engine::Quat rotation, SpawnOptions options) {
    engine::SceneObject* car = engine.instantiate(carTemplate, position, rotation);
    if (car == nullptr) return nullptr;  // the asset library has logged why
    if (!car->activeSelf()) car->setActive(true);
    auto* controller = car->getComponent<VehicleController>();
    if (controller == nullptr) {
        engine::Log::error("VehicleSpawner: template \"" + carTemplate.name() + "\" has no VehicleController on its root",
                           car);
        return nullptr;
    }
    // registerPlayerVehicle() applies the same two settings itself, so the branches differ only in
    // whether the car also becomes the scene's active player vehicle.
    if (options.registerAsPlayerVehicle) {
        VehicleSceneManager::instance(engine).registerPlayerVehicle(*controller, options.controllable,
                                                                    options.engineRunning);
    } else {
        controller->setCanControl(options.controllable);
        controller->setEngineRunning(options.engineRunning);
    }
    return controller;
}

}  // namespace vehicle
