#include "vehicle/VisibleWheels.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

// steer * angleAxis(rollDegrees, x axis), the product multiplied out with the
// roll's two zero components left out: one sine and one cosine per wheel,
// no axis to normalise.
engine::Quat steeredRoll(const engine::Quat& steer, float rollDegrees) {
    const float half = rollDegrees * engine::kDegToRad * 0.5f;
    const float c = std::cos(half);
    const float s = std::sin(half);
    return {steer.w * c - steer.x * s, steer.w * s + steer.x * c, steer.y * c + steer.z * s,
            steer.z * c - steer.y * s};
}

}  // namespace

void VisibleWheels::onLateFrame() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    const VehicleController* car = car_.get();
    if (car == nullptr) return;
    const std::vector<engine::WheelCollider*>& wheels = car->wheelColliders();
    rollDegrees_.resize(wheels.size());
    const float frameSeconds = engine().time().deltaTime();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelCollider& wheel = *wheels[i];
        const float rolled = rollDegrees_[i] + wheel.angularVelocity() * engine::kRadToDeg * frameSeconds;
        // repeat() returns an angle within [0, 360) as it is; most frames stay within.
        rollDegrees_[i] = rolled >= 0.0f && rolled < 360.0f ? rolled : engine::repeat(rolled, 360.0f);
        const float travel = std::max(wheel.suspensionDistance, 0.0f) - wheel.compression();
        const engine::Vec3 position = wheel.center - engine::Vec3(0.0f, travel, 0.0f);
        const engine::Quat rotation = steeredRoll(wheel.steerRotation(), rollDegrees_[i]);
        for (engine::SceneObject* model : wheel.transform().children())
            model->transform().setLocalPositionAndRotation(position, rotation);
    }
}

}  // namespace vehicle
