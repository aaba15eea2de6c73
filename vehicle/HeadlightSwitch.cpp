/*
 * Applies the low-beam flag to the car's spot lights and lamp material when it differs from
 * applied_, the state set last. A missing controller counts as off.
 */
#include "vehicle/HeadlightSwitch.h"

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

void HeadlightSwitch::onLateFrame() {
    const auto* car = object().getComponent<VehicleController>();
    const bool on = car != nullptr && car->lowBeamHeadlightsOn;
    // An empty applied_ equals neither true nor false, so the first frame applies either one.
    if (applied_ != on) apply(on);
}

void HeadlightSwitch::apply(bool on) {
    for (engine::Light* light : object().getComponentsInChildren<engine::Light>(true))
        if (light->type == engine::LightType::Spot) light->setEnabled(on);
    // A negative lampSlot skips the glow, while the lights still switch.
    if (auto* body = object().getComponent<engine::MeshRenderer>(); body != nullptr && lampSlot >= 0)
        body->material(static_cast<std::size_t>(lampSlot)).emission = on ? lampGlow : engine::Color{0, 0, 0, 1};
    applied_ = on;
}

void HeadlightSwitch::describe(engine::TypeBuilder<HeadlightSwitch>& type) {
    type.field("lampSlot", &HeadlightSwitch::lampSlot).field("lampGlow", &HeadlightSwitch::lampGlow);
}

}  // namespace vehicle
