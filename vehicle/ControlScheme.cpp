/*
 * Turns stored integers into control schemes and back. Reading and selecting by index both go
 * through controlSchemeFromIndex, but they treat a bad number differently: reading falls back to
 * touch buttons, while selecting refuses and leaves the store as it was. Nothing is cached here,
 * so each call goes to the store.
 */
#include "vehicle/ControlScheme.h"

#include "engine/Log.h"
#include "vehicle/VehiclePreferences.h"

#include <string>

namespace vehicle {

std::string_view controlSchemeName(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::TouchButtons: return "TouchButtons";
        case ControlScheme::Tilt: return "Tilt";
        case ControlScheme::SteeringWheel: return "SteeringWheel";
        case ControlScheme::Joystick: return "Joystick";
    }
    return "Unknown";
}

std::optional<ControlScheme> controlSchemeFromIndex(int index) {
    // The range is checked before the cast: 3 gives Joystick, 4 gives nothing.
    if (index < 0 || index >= kControlSchemeCount) return std::nullopt;
    return static_cast<ControlScheme>(index);
}

bool ControlSchemeSetting::mobileControlsEnabled() const { return getBool(store_, kMobileControlsKey, true); }

void ControlSchemeSetting::setMobileControlsEnabled(bool enabled) { setBool(store_, kMobileControlsKey, enabled); }

ControlScheme ControlSchemeSetting::scheme() const {
    const int stored = store_.getInt(kSchemeKey, static_cast<int>(ControlScheme::TouchButtons));
    // The fallback is not written back, so a stored 7 stays in place and is logged on each call.
    if (const std::optional<ControlScheme> scheme = controlSchemeFromIndex(stored)) return *scheme;
    engine::Log::warning("Stored control scheme " + std::to_string(stored) + " is not 0-3; using touch buttons");
    return ControlScheme::TouchButtons;
}

void ControlSchemeSetting::select(ControlScheme scheme) { store_.setInt(kSchemeKey, static_cast<int>(scheme)); }

bool ControlSchemeSetting::select(int index) {
    const std::optional<ControlScheme> scheme = controlSchemeFromIndex(index);
    if (!scheme) {
        engine::Log::error("Control scheme " + std::to_string(index) + " does not exist (0-3); the setting is kept");
        return false;
    }
    select(*scheme);
    return true;
}

}  // namespace vehicle
