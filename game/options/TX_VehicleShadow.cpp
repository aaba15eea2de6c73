/*
 * Derives the shadow's pose from the car each frame, using the references found at start; with
 * either one missing the frame step does nothing.
 */
#include "game/options/TX_VehicleShadow.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"

#include <cmath>

void TX_VehicleShadow::onStart() {
    carController = object().getComponentInParent<vehicle::VehicleController>();
    meshRenderer = object().getComponent<engine::MeshRenderer>();
    if (!carController) engine::Log::warning("TX_VehicleShadow: no VehicleController above this object", &object());
    if (!meshRenderer) engine::Log::warning("TX_VehicleShadow: no MeshRenderer on this object", &object());
}

void TX_VehicleShadow::onFrame() {
    const vehicle::VehicleController* car = carController.get();
    engine::MeshRenderer* shadow = meshRenderer.get();
    if (car == nullptr || shadow == nullptr) return;
    const engine::Transform& carPose = car->transform();

    const engine::Quat tilt = carPose.rotation();
    // For a turn about one axis the component is the sine of half the angle, so the limits are
    // about 41 degrees of roll and 47 of pitch. Only the renderer is switched, so this step keeps
    // running and can show the shadow again.
    shadow->setEnabled(std::fabs(tilt.z) <= kMaxRollComponent && std::fabs(tilt.x) <= kMaxPitchComponent);

    // Only the height of this position lasts: the final step reads back the resulting local y and
    // sets local x and z to 0.
    if (const engine::WheelCollider* wheel = car->rearLeftWheel())
        transform().setPosition(wheel->transform().position() -
                                engine::Vec3(0.0f, 2.0f * wheel->suspensionDistance, 0.0f));
    transform().setRotation(engine::fromEuler(engine::Vec3(90.0f, carPose.eulerAngles().y, 0.0f)));
    transform().setLocalPosition(engine::Vec3(0.0f, transform().localPosition().y - kDropBelowCar, 0.0f));
}

void TX_VehicleShadow::describe(engine::TypeBuilder<TX_VehicleShadow>&) {}
