#pragma once
// The player's controls for the car on its object: each frame, while the car
// may be controlled, the engine input's axes "Throttle", "Brake", "Steer" and
// the button "Handbrake" become the car's VehicleInput. The physics steps of
// the next frame drive with it.

#include "engine/Component.h"

namespace vehicle {

class VehicleController;

class PlayerCarInput : public engine::Component {
public:
    void onFrame() override;

private:
    engine::Ref<VehicleController> car_;
};

}  // namespace vehicle
