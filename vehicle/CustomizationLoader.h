#pragma once
// The package's own stored set-up of a car, kept in the preference store
// under keys that begin with the car's root object name (so a car spawned in
// the garage and the same car spawned in a race share them):
//
//   <car>_VehiclePackage_SuspensionSpring  float, N/m, every wheel's spring rate
//   <car>_VehiclePackage_SuspensionDamper  float, N*s/m, every wheel's damper rate
//   <car>_VehiclePackage_CameraView        int, CameraView (0 chase, 1 bumper, 2 top)
//
// A missing key leaves the car's authored value. A stored value that makes no
// sense (a spring rate of 0 or below, a negative damper, not a number, a view
// that does not exist) is skipped with a warning and left in the store.

#include "engine/prefs/PreferenceStore.h"
#include "vehicle/VehicleCamera.h"

#include <optional>
#include <string>
#include <string_view>

namespace vehicle {

class VehicleController;

struct CarSetup {
    std::optional<float> suspensionSpring;
    std::optional<float> suspensionDamper;
    std::optional<CameraView> cameraView;
};

class CustomizationLoader {
public:
    static std::string springKey(std::string_view carName);
    static std::string damperKey(std::string_view carName);
    static std::string cameraViewKey(std::string_view carName);

    // The stored values; absent where nothing usable is stored.
    static CarSetup read(const engine::PreferenceStore& store, std::string_view carName);
    // Stores the values that are present; the others keep what is stored.
    static void write(engine::PreferenceStore& store, std::string_view carName, const CarSetup& setup);
    // Puts the present values on the car's wheels and on the camera (when given).
    static void apply(VehicleController& car, const CarSetup& setup, VehicleCamera* camera);

    // Reads the car's stored set-up and applies it to the car and the scene's
    // active camera: what a race does with a newly spawned car.
    static void load(VehicleController& car);

    static bool isValidSpring(float newtonsPerMetre);
    static bool isValidDamper(float newtonSecondsPerMetre);
};

}  // namespace vehicle
