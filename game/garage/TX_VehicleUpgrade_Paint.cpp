/*
 * Applies a colour to a body material slot in darkened form and stores the colour as given.
 */
#include "game/garage/TX_VehicleUpgrade_Paint.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehiclePreferences.h"

void TX_VehicleUpgrade_Paint::UpdatePaint(engine::Color color) {
    if (engine::MeshRenderer* body = bodyRenderer.get()) {
        engine::Material& paint = body->material(static_cast<std::size_t>(index));
        // For example, (1, 0.5, 0, 1) is shown as (0.7, 0.35, 0, 0.7).
        paint.color =
            engine::Color{color.r * kPaintScale, color.g * kPaintScale, color.b * kPaintScale, color.a * kPaintScale};
        paint.opaque = true;
    }
    // The unscaled colour is stored because loading passes it through UpdatePaint() again; storing
    // the shown value would darken 0.7 to 0.49 on the next load.
    vehicle::setColor(engine().preferences(), PreferenceKeys::bodyColor(object().transform().root()->name()), color);
}

void TX_VehicleUpgrade_Paint::describe(engine::TypeBuilder<TX_VehicleUpgrade_Paint>& type) {
    type.field("bodyRenderer", &TX_VehicleUpgrade_Paint::bodyRenderer)
        .field("index", &TX_VehicleUpgrade_Paint::index)
        .range(0, 63);
}
