/*
 * Keeps one material slot of a spoiler in step with the car's stored body colour: enabling loads
 * the colour into the slot, and UpdatePaint writes a new one to both slot and store.
 */
#include "game/garage/TX_VehicleUpgrade_Spoiler.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehiclePreferences.h"

void TX_VehicleUpgrade_Spoiler::show(engine::Color paint) {
    // Callers rule out -1 first, because the cast would turn it into a huge slot number.
    if (engine::MeshRenderer* body = bodyRenderer.get()) body->material(static_cast<std::size_t>(index)).color = paint;
}

void TX_VehicleUpgrade_Spoiler::UpdatePaint(engine::Color paint) {
    if (index == kUnpainted) return;
    show(paint);
    vehicle::setColor(engine().preferences(), PreferenceKeys::bodyColor(object().transform().root()->name()), paint);
}

void TX_VehicleUpgrade_Spoiler::onCreate() {
    // A renderer set in the template wins over the object's own.
    if (!bodyRenderer) bodyRenderer = object().getComponent<engine::MeshRenderer>();
}

void TX_VehicleUpgrade_Spoiler::onEnable() {
    if (index == kUnpainted) return;
    color = vehicle::getColor(engine().preferences(), PreferenceKeys::bodyColor(object().transform().root()->name()),
                              PreferenceKeys::BodyColorMissing);
    show(color);
}

void TX_VehicleUpgrade_Spoiler::describe(engine::TypeBuilder<TX_VehicleUpgrade_Spoiler>& type) {
    type.field("bodyRenderer", &TX_VehicleUpgrade_Spoiler::bodyRenderer)
        .field("index", &TX_VehicleUpgrade_Spoiler::index)
        .range(-1, 63)
        .field("color", &TX_VehicleUpgrade_Spoiler::color);
}
