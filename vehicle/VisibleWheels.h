#pragma once
// Keeps a car's visible wheels on its simulated ones: after every frame, each
// child of each wheel collider's object (the stock model, and any model a
// wheel change put beside it) is placed at the wheel centre with its current
// suspension travel, turned by the steer angle and rolled by the wheel's spin.
// Sits on the car's root next to the VehicleController.
//
// Poses are written as local values in the wheel object's frame, which the car
// templates keep unrotated against the body (so "down" is the body's down);
// that keeps this per-frame work free of matrix inversions.

#include "engine/Component.h"

#include <vector>

namespace vehicle {

class VehicleController;

class VisibleWheels : public engine::Component {
public:
    void onLateFrame() override;

private:
    engine::Ref<VehicleController> car_;
    std::vector<float> rollDegrees_;  // per wheel, in the car's wheel order
};

}  // namespace vehicle
