/*
 * Moves a car's set-up between the preference store and the live car. A CarSetup carries the
 * values, and an absent optional means "leave alone" at each stage: read leaves out what is
 * missing or unusable, write skips it, and apply does not touch that setting. load chains read and
 * apply for one car, using its object name as the key prefix.
 */
#include "vehicle/CustomizationLoader.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

#include <cmath>

namespace vehicle {
namespace {

constexpr std::string_view kMarker = "_VehiclePackage_";

// Builds the key as car name, marker, setting: "Coupe" with "CameraView" gives
// "Coupe_VehiclePackage_CameraView". Changing the marker or renaming a car's object cuts it off
// from values already stored.
std::string keyFor(std::string_view carName, std::string_view setting) {
    std::string key(carName);
    key += kMarker;
    key += setting;
    return key;
}

void warnUnusable(const std::string& key, const std::string& value) {
    engine::Log::warning("Stored car set-up \"" + key + "\" = " + value + " is not usable; the car keeps its own value");
}

std::optional<float> readRate(const engine::PreferenceStore& store, const std::string& key, bool (*valid)(float)) {
    // A missing key is normal and returns silently; only a value that is present but unusable gets
    // a warning.
    if (!store.hasKey(key)) return std::nullopt;
    // The NaN default fails both validity checks, so it can never pass for a stored rate.
    const float value = store.getFloat(key, std::nanf(""));
    if (valid(value)) return value;
    warnUnusable(key, std::to_string(value));
    return std::nullopt;
}

}  // namespace

std::string CustomizationLoader::springKey(std::string_view carName) { return keyFor(carName, "SuspensionSpring"); }
std::string CustomizationLoader::damperKey(std::string_view carName) { return keyFor(carName, "SuspensionDamper"); }
std::string CustomizationLoader::cameraViewKey(std::string_view carName) { return keyFor(carName, "CameraView"); }

bool CustomizationLoader::isValidSpring(float newtonsPerMetre) {
    // The finite test is needed for infinity, which would pass the comparison with zero.
    return std::isfinite(newtonsPerMetre) && newtonsPerMetre > 0.0f;
}

bool CustomizationLoader::isValidDamper(float newtonSecondsPerMetre) {
    // Unlike the spring, a damper rate of exactly 0 is accepted.
    return std::isfinite(newtonSecondsPerMetre) && newtonSecondsPerMetre >= 0.0f;
}

CarSetup CustomizationLoader::read(const engine::PreferenceStore& store, std::string_view carName) {
    CarSetup setup;
    setup.suspensionSpring = readRate(store, springKey(carName), &isValidSpring);
    setup.suspensionDamper = readRate(store, damperKey(carName), &isValidDamper);
    const std::string viewKey = cameraViewKey(carName);
    if (store.hasKey(viewKey)) {
        // The default -1 lies outside the range tested next, so it ends in the warning rather than
        // as a view.
        const int view = store.getInt(viewKey, -1);
        if (view >= 0 && view < kCameraViewCount)
            setup.cameraView = static_cast<CameraView>(view);
        else
            warnUnusable(viewKey, std::to_string(view));
    }
    return setup;
}

void CustomizationLoader::write(engine::PreferenceStore& store, std::string_view carName, const CarSetup& setup) {
    // Groups up to three writes, which commit then ends as one transaction.
    engine::PreferenceTransaction together(store);
    if (setup.suspensionSpring) store.setFloat(springKey(carName), *setup.suspensionSpring);
    if (setup.suspensionDamper) store.setFloat(damperKey(carName), *setup.suspensionDamper);
    if (setup.cameraView) store.setInt(cameraViewKey(carName), static_cast<int>(*setup.cameraView));
    together.commit();
}

void CustomizationLoader::apply(VehicleController& car, const CarSetup& setup, VehicleCamera* camera) {
    for (engine::WheelCollider* wheel : car.wheelColliders()) {
        if (setup.suspensionSpring) wheel->spring = *setup.suspensionSpring;
        if (setup.suspensionDamper) wheel->damper = *setup.suspensionDamper;
    }
    if (setup.cameraView && camera != nullptr) camera->setView(*setup.cameraView);
}

void CustomizationLoader::load(VehicleController& car) {
    engine::Engine& engine = car.engine();
    const CarSetup setup = read(engine.preferences(), car.object().name());
    apply(car, setup, VehicleSceneManager::instance(engine).activeCamera());
}

}  // namespace vehicle
