/*
 * Copies the engine's input into the car on the same object once a frame, clamped; while control
 * is off, the car's input is left as it was.
 */
#include "vehicle/PlayerCarInput.h"

#include "engine/Engine.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

void PlayerCarInput::onFrame() {
    // Looked up again while the reference is empty, so a controller added later is still found.
    if (!car_) car_ = object().getComponent<VehicleController>();
    VehicleController* car = car_.get();
    if (car == nullptr || !car->canControl) return;
    const engine::Input& controls = engine().input();
    car->input = VehicleInput{
        .throttle = controls.axis("Throttle"),
        .brake = controls.axis("Brake"),
        .steer = controls.axis("Steer"),
        .handbrake = controls.button("Handbrake") ? 1.0f : 0.0f,
    }.clamped();
}

}  // namespace vehicle
