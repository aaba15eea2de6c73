/*
 * Chooses a car's body colour at start-up and passes it to the painted surfaces, which both show
 * and store it. The list of surfaces has to be filled before Initialize() runs, either from the
 * template or by onCreate(); with no surfaces, nothing is shown or stored.
 */
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_VehicleUpgrade_Paint.h"
#include "vehicle/VehiclePreferences.h"

namespace {

constexpr engine::Color kInvisible{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void TX_VehicleUpgrade_PaintManager::Initialize() {
    const std::string key = PreferenceKeys::bodyColor(object().transform().root()->name());
    engine::Color color = vehicle::getColor(engine().preferences(), key, defaultColor);
    // Opaque black, (0, 0, 0, 1), differs in its alpha and is kept as a real colour.
    if (color == kInvisible) {
        engine::Log::warning("\"" + key + "\" reads as an invisible colour; the body is painted and stored in " +
                                 "the car's default colour",
                             &object());
        color = defaultColor;
    }
    // Painting also stores, so a car with no stored colour gets its default written on the first
    // run, and a later change of defaultColor does not reach it.
    Paint(color);
}

void TX_VehicleUpgrade_PaintManager::Paint(engine::Color color) {
    for (const engine::Ref<TX_VehicleUpgrade_Paint>& paint : paints)
        if (TX_VehicleUpgrade_Paint* surface = paint.get()) surface->UpdatePaint(color);
}

void TX_VehicleUpgrade_PaintManager::onCreate() {
    std::vector<TX_VehicleUpgrade_Paint*> found = object().getComponentsInChildren<TX_VehicleUpgrade_Paint>();
    // Finding nothing keeps the list set in the template instead of emptying it.
    if (found.empty()) return;
    paints.assign(found.begin(), found.end());
}

void TX_VehicleUpgrade_PaintManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_PaintManager>& type) {
    type.field("paints", &TX_VehicleUpgrade_PaintManager::paints)
        .field("defaultColor", &TX_VehicleUpgrade_PaintManager::defaultColor);
}
