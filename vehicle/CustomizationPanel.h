#pragma once
// The garage's panel for the package's own set-up of the active player
// vehicle (see CustomizationLoader for what is stored). Its controls show
// shown(); each setter stores the new value for that car and applies it at
// once. Without an active player vehicle the setters do nothing but log.

#include "engine/Component.h"
#include "vehicle/CustomizationLoader.h"
#include "vehicle/VehicleCamera.h"

#include <string_view>

namespace vehicle {

class VehicleController;

class CustomizationPanel : public engine::Component {
public:
    // What the panel's controls show: the active car's values as they are now.
    struct Values {
        float suspensionSpring = 0.0f;  // N/m, of the car's first wheel
        float suspensionDamper = 0.0f;  // N*s/m
        CameraView cameraView = CameraView::Chase;
    };

    // Applies the active player vehicle's stored set-up to it and refreshes
    // the shown values from the car.
    void loadAndRefresh();

    // Each stores for the active player vehicle, applies, and refreshes.
    // Values the loader would refuse are refused here too (log line, false).
    bool setSuspensionSpring(float newtonsPerMetre);
    bool setSuspensionDamper(float newtonSecondsPerMetre);
    bool setCameraView(CameraView view);

    const Values& shown() const { return shown_; }

private:
    bool storeRate(std::string_view what, float value, bool valid, const CarSetup& change);
    bool store(const CarSetup& change);
    void refresh(VehicleController& car);

    Values shown_;
};

}  // namespace vehicle
