#pragma once
// Keeps a car's visible wheels on its simulated ones: after every frame, each
// child of each wheel collider's object (the stock model, and any model a
// wheel change put beside it) is placed at that wheel's world pose: the wheel
// centre with its suspension travel, turned by the steer angle and rolled by
// the wheel's spin. Sits on the car's root next to the VehicleController.

#include "engine/Component.h"

namespace vehicle {

class VehicleController;

class VisibleWheels : public engine::Component {
public:
    void onLateFrame() override;

private:
    engine::Ref<VehicleController> car_;
};

}  // namespace vehicle
