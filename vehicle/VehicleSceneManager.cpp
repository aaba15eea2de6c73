/*
 * Holds what the vehicles of one scene share: the player's car, the camera and the recorder. A
 * change of car goes through setActivePlayerVehicle(), which tells the listeners, while the camera
 * and recorder are searched for on first request and then kept by reference.
 */
#include "vehicle/VehicleSceneManager.h"

#include "engine/Engine.h"
#include "engine/SceneInstance.h"
#include "engine/data/TypeRegistry.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

VehicleSceneManager& VehicleSceneManager::instance(engine::Engine& engine) {
    static engine::SceneInstance<VehicleSceneManager> found;
    return found.findOrCreate(engine, "VehicleSceneManager");
}

VehicleController* VehicleSceneManager::activePlayerVehicle() const { return activeVehicle_.get(); }

engine::SceneObject* VehicleSceneManager::activePlayerObject() const {
    VehicleController* car = activePlayerVehicle();
    return car != nullptr ? &car->object() : nullptr;
}

void VehicleSceneManager::setActivePlayerVehicle(VehicleController* car) {
    const engine::Ref<VehicleController> next(car);
    // Setting the current car again stops here, so listeners hear only of real changes.
    if (next == activeVehicle_) return;
    // Stored before the event is raised, so a listener asking for the active car gets the new one.
    activeVehicle_ = next;
    activePlayerVehicleChanged.raise(car);
}

void VehicleSceneManager::registerPlayerVehicle(VehicleController& car, bool controllable, bool engineRunning) {
    // The change event is raised in here, before the two settings below reach the car.
    setActivePlayerVehicle(&car);
    car.setCanControl(controllable);
    car.setEngineRunning(engineRunning);
}

VehicleCamera* VehicleSceneManager::activeCamera() const {
    if (VehicleCamera* camera = activeCamera_.get()) return camera;
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    activeCamera_ = engine().findComponent<VehicleCamera>();
    return activeCamera_.get();
}

void VehicleSceneManager::setActiveCamera(VehicleCamera* camera) { activeCamera_ = camera; }

Recorder& VehicleSceneManager::recorder() {
    if (Recorder* found = recorder_.get()) return *found;
    Recorder* found = engine().findComponent<Recorder>();
    if (found == nullptr) found = &object().addComponent<Recorder>();
    recorder_ = found;
    return *found;
}

void VehicleSceneManager::describe(engine::TypeBuilder<VehicleSceneManager>& type) {
    // The recorder is not a described field; recorder() finds or adds it at run time.
    type.field("activePlayerVehicle", &VehicleSceneManager::activeVehicle_)
        .field("activeCamera", &VehicleSceneManager::activeCamera_);
}

}  // namespace vehicle
