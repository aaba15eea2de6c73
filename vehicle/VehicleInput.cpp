/*
 * Returns a copy of a driver's request with each value forced into its range, leaving the original
 * as it was.
 */
#include "vehicle/VehicleInput.h"

#include "engine/Math.h"

#include <cmath>

namespace vehicle {

namespace {
// Infinities become 0 too, so an infinite throttle reads as released, not as full.
float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }
}  // namespace

VehicleInput VehicleInput::clamped() const {
    return {
        .throttle = engine::clamp01(finiteOrZero(throttle)),
        .brake = engine::clamp01(finiteOrZero(brake)),
        .steer = engine::clamp(finiteOrZero(steer), -1.0f, 1.0f),
        .handbrake = engine::clamp01(finiteOrZero(handbrake)),
    };
}

}  // namespace vehicle
