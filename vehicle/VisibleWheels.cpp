#include "vehicle/VisibleWheels.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"

#include <algorithm>

namespace vehicle {

void VisibleWheels::onLateFrame() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    const VehicleController* car = car_.get();
    if (car == nullptr) return;
    const std::vector<engine::WheelCollider*>& wheels = car->wheelColliders();
    rollDegrees_.resize(wheels.size());
    const float frameSeconds = engine().time().deltaTime();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelCollider& wheel = *wheels[i];
        rollDegrees_[i] = engine::repeat(rollDegrees_[i] + wheel.angularVelocity() * engine::kRadToDeg * frameSeconds,
                                         360.0f);
        const float travel = std::max(wheel.suspensionDistance, 0.0f) - wheel.compression();
        const engine::Vec3 position = wheel.center - engine::Vec3(0.0f, travel, 0.0f);
        const engine::Quat rotation =
            wheel.steerRotation() * engine::angleAxis(rollDegrees_[i], {1, 0, 0});
        for (engine::SceneObject* model : wheel.transform().children()) {
            model->transform().setLocalPosition(position);
            model->transform().setLocalRotation(rotation);
        }
    }
}

}  // namespace vehicle
