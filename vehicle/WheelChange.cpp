/*
 * Swaps the model shown on a car's wheels and, if asked, fits the collider radius to it.
 * changeWheels() goes through the wheel colliders, and showCopy() finds or makes the copy for
 * each, shows it and hides its siblings. Replaced models are hidden, not destroyed, so going back
 * to an earlier wheel template reuses its copy.
 */
#include "vehicle/WheelChange.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WheelModel.h"

#include <string>

namespace vehicle {
namespace {

// Must match the name that instantiate() gives a copy, or earlierCopy() would miss it and repeated
// changes would pile up models.
std::string copyName(const engine::Template& wheel) { return wheel.name() + "(Clone)"; }

engine::SceneObject* earlierCopy(const engine::Transform& mount, const std::string& name) {
    for (engine::SceneObject* child : mount.children())
        if (child->name() == name && !child->isDestroyed()) return child;
    return nullptr;
}

// Places the copy where the stock model sits (at the mount itself without one).
void placeLikeStock(engine::SceneObject& copy, const engine::SceneObject* stock) {
    copy.transform().setLocalPosition(stock != nullptr ? stock->transform().localPosition() : engine::Vec3(0.0f));
    copy.transform().setLocalRotation(stock != nullptr ? stock->transform().localRotation()
                                                       : engine::identityRotation());
}

// The shown model of one wheel after the change, or null (the wheel left as
// it was) when no copy could be made.
engine::SceneObject* showCopy(engine::SceneObject& mount, const engine::Template& wheel) {
    const engine::Transform& mounting = mount.transform();
    engine::SceneObject* copy = earlierCopy(mounting, copyName(wheel));
    if (copy == nullptr) {
        // Looked up before the new copy joins the mount, so the copy cannot be mistaken for the
        // stock model.
        const engine::SceneObject* stock = mounting.child(0);
        copy = mount.engine().instantiate(wheel, &mount);
        if (copy == nullptr) return nullptr;
        placeLikeStock(*copy, stock);
    }
    for (engine::SceneObject* child : mounting.children())
        if (child != copy) child->setActive(false);
    copy->setActive(true);
    return copy;
}

}  // namespace

int changeWheels(VehicleController& car, const engine::Template& wheel, bool applyRadius) {
    int changed = 0;
    const WheelModel* model = nullptr;
    for (engine::WheelCollider* collider : car.wheelColliders()) {
        engine::SceneObject* copy = showCopy(collider->object(), wheel);
        if (copy == nullptr) {
            engine::Log::error("Wheel change: no copy of \"" + wheel.name() + "\" for " + car.object().name(),
                               &car.object());
            // Wheels already done keep their new model: a failure on the third wheel returns 2.
            return changed;
        }
        ++changed;
        // The first WheelModel found serves the remaining wheels, since their copies share one
        // template.
        if (model == nullptr) model = copy->getComponent<WheelModel>();
        if (applyRadius && model != nullptr) collider->radius = model->radius;
    }
    if (applyRadius && model == nullptr && changed > 0)
        engine::Log::warning("Wheel change: \"" + wheel.name() + "\" has no WheelModel; wheel radii kept",
                             &car.object());
    return changed;
}

}  // namespace vehicle
