#pragma once
// The wheel change: puts a copy of a wheel model template on every wheel of a
// car. Car structure it relies on: each wheel collider sits on an object of
// its own whose children are that wheel's visible models, the first child
// being the car's stock model.
//
// For every wheel: every model showing now is hidden (deactivated; nothing is
// destroyed), and a copy of the template becomes the shown model, a child of
// the wheel collider's object placed where the stock model sits. A copy of
// the same template made by an earlier change is shown again instead of
// making another, so re-applying a stored choice each time a car is enabled
// does not pile up copies. With applyRadius, every wheel collider takes the
// radius of the template's WheelModel.

namespace engine {
class Template;
}

namespace vehicle {

class VehicleController;

// Returns how many wheels now show the template (0 when a copy could not be made).
int changeWheels(VehicleController& car, const engine::Template& wheel, bool applyRadius);

}  // namespace vehicle
