#pragma once
// What a driver asks of a car for the next physics step. The player's controls
// (PlayerCarInput) and the AI driver (AIDriver) both write one of these into the
// car's VehicleController; the car model is the only thing that turns it into
// wheel torques and steer angles.

namespace vehicle {

struct VehicleInput {
    float throttle = 0.0f;   // 0..1, accelerator pedal
    float brake = 0.0f;      // 0..1, brake pedal; pressed afresh at a standstill it selects reverse
    float steer = 0.0f;      // -1 (full left) .. 1 (full right)
    float handbrake = 0.0f;  // 0..1, locks the rear wheels at 1

    // Every value brought into its range; NaN reads as 0.
    VehicleInput clamped() const;
};

}  // namespace vehicle
