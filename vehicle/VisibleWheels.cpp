#include "vehicle/VisibleWheels.h"

#include "engine/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

void VisibleWheels::onLateFrame() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    const VehicleController* car = car_.get();
    if (car == nullptr) return;
    for (const engine::WheelCollider* wheel : car->wheelColliders()) {
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        // The same pose in the wheel object's own frame: setting local values
        // spares each model a world-to-local matrix inversion.
        const engine::Transform& mount = wheel->transform();
        const engine::Quat toLocal = glm::inverse(mount.rotation());
        const engine::Vec3 localPosition = toLocal * (position - mount.position());
        const engine::Quat localRotation = toLocal * rotation;
        for (engine::SceneObject* model : mount.children()) {
            model->transform().setLocalPosition(localPosition);
            model->transform().setLocalRotation(localRotation);
        }
    }
}

}  // namespace vehicle
