/*
 * Mirrors the controller's low-beam flag and braking state onto the car's spot lights and body
 * materials. Each late frame builds the wanted state and compares it with shown_; only a
 * difference reaches show, which sets the lights and emissions and then records the state.
 */
#include "vehicle/CarLamps.h"

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

void CarLamps::onLateFrame() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    const VehicleController* car = car_.get();
    const Shown wanted{.headlamps = car != nullptr && car->lowBeamHeadlightsOn,
                       .braking = car != nullptr && car->braking()};
    // An empty shown_ differs from every state, so the first frame sets the lamps even when both
    // flags are off.
    if (shown_ != wanted) show(wanted);
}

void CarLamps::show(Shown state) {
    // A change of braking alone skips the search through the hierarchy and only rewrites the
    // emissions.
    if (!shown_ || shown_->headlamps != state.headlamps)
        for (engine::Light* light : object().getComponentsInChildren<engine::Light>(true))
            if (light->type == engine::LightType::Spot) light->setEnabled(state.headlamps);
    if (auto* body = object().getComponent<engine::MeshRenderer>()) {
        glow(*body, headLampSlot, state.headlamps ? headLampGlow : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        glow(*body, tailLampSlot, state.braking ? brakeLampGlow : tailLampGlow);
    }
    shown_ = state;
}

void CarLamps::glow(engine::MeshRenderer& body, int slot, engine::Color emission) {
    // The sign is checked before the cast, which would turn -1 into a huge index.
    if (slot >= 0 && static_cast<std::size_t>(slot) < body.materials.size())
        body.material(static_cast<std::size_t>(slot)).emission = emission;
}

void CarLamps::describe(engine::TypeBuilder<CarLamps>& type) {
    type.field("headLampSlot", &CarLamps::headLampSlot)
        .field("headLampGlow", &CarLamps::headLampGlow)
        .field("tailLampSlot", &CarLamps::tailLampSlot)
        .field("tailLampGlow", &CarLamps::tailLampGlow)
        .field("brakeLampGlow", &CarLamps::brakeLampGlow);
}

}  // namespace vehicle
