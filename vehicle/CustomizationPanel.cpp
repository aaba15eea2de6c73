/*
 * Edits the active player vehicle's set-up from the garage. A setter wraps its one value in a
 * CarSetup and passes it to store, which writes the preference, applies it to the car and
 * refreshes shown_. The vehicle is looked up anew on each call, so the panel holds no pointer to a
 * car that may have been swapped.
 */
#include "vehicle/CustomizationPanel.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CustomizationLoader.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

#include <string>

namespace vehicle {

void CustomizationPanel::loadAndRefresh() {
    VehicleController* car = VehicleSceneManager::instance(engine()).activePlayerVehicle();
    if (car == nullptr) {
        engine::Log::warning("Customisation panel: no active player vehicle to load", &object());
        return;
    }
    CustomizationLoader::load(*car);
    refresh(*car);
}

bool CustomizationPanel::setSuspensionSpring(float newtonsPerMetre) {
    // Only the spring is present in this CarSetup, so the stored damper and camera view keep their
    // values.
    return storeRate("spring", newtonsPerMetre, CustomizationLoader::isValidSpring(newtonsPerMetre),
                     {.suspensionSpring = newtonsPerMetre});
}

bool CustomizationPanel::setSuspensionDamper(float newtonSecondsPerMetre) {
    return storeRate("damper", newtonSecondsPerMetre, CustomizationLoader::isValidDamper(newtonSecondsPerMetre),
                     {.suspensionDamper = newtonSecondsPerMetre});
}

bool CustomizationPanel::setCameraView(CameraView view) { return store({.cameraView = view}); }

// Validity is decided by the caller, since spring and damper have different rules; a refused rate
// reaches neither the store nor the car.
bool CustomizationPanel::storeRate(std::string_view what, float value, bool valid, const CarSetup& change) {
    if (valid) return store(change);
    engine::Log::warning("Customisation panel: " + std::string(what) + " rate " + std::to_string(value) + " refused",
                         &object());
    return false;
}

bool CustomizationPanel::store(const CarSetup& change) {
    VehicleSceneManager& scene = VehicleSceneManager::instance(engine());
    VehicleController* car = scene.activePlayerVehicle();
    if (car == nullptr) {
        engine::Log::warning("Customisation panel: no active player vehicle to set up", &object());
        return false;
    }
    // The key uses the car's object name, the same one load reads with, so the value is found
    // again later.
    CustomizationLoader::write(engine().preferences(), car->object().name(), change);
    CustomizationLoader::apply(*car, change, scene.activeCamera());
    // Runs after apply because it reads the values back from the car and camera, not from the
    // change.
    refresh(*car);
    return true;
}

void CustomizationPanel::refresh(VehicleController& car) {
    // Without wheels the rates shown before stay; the camera view below likewise stays without an
    // active camera.
    if (!car.wheelColliders().empty()) {
        const engine::WheelCollider& first = *car.wheelColliders().front();
        shown_.suspensionSpring = first.spring;
        shown_.suspensionDamper = first.damper;
    }
    if (const VehicleCamera* camera = VehicleSceneManager::instance(engine()).activeCamera())
        shown_.cameraView = camera->view;
}

}  // namespace vehicle
