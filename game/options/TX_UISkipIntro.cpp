/*
 * Ties a toggle to one stored boolean in both directions: enabling reads the preference into the
 * toggle, a click writes the toggle's state back. Both rely on the toggle found at creation.
 */
#include "game/options/TX_UISkipIntro.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehiclePreferences.h"

void TX_UISkipIntro::onCreate() { toggle = object().getComponent<engine::Toggle>(); }

void TX_UISkipIntro::onEnable() {
    if (engine::Toggle* shown = toggle.get())
        shown->setIsOn(vehicle::getBool(engine().preferences(), PreferenceKeys::SkipIntro.name,
                                        PreferenceKeys::SkipIntro.missing));
}

void TX_UISkipIntro::OnClick() {
    const engine::Toggle* shown = toggle.get();
    if (shown == nullptr) {
        engine::Log::warning("TX_UISkipIntro: no Toggle on this object; nothing is stored", &object());
        return;
    }
    // Stores what the toggle shows instead of inverting the stored value, so this must run after
    // the toggle has changed.
    vehicle::setBool(engine().preferences(), PreferenceKeys::SkipIntro.name, shown->isOn());
}

void TX_UISkipIntro::describe(engine::TypeBuilder<TX_UISkipIntro>&) {}
