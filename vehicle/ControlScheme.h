#pragma once
// The on-screen control schemes a player can drive with on a phone, and the
// package's own setting of which one is in use. The setting lives in the
// preference store under the package's own keys (the game's options screen
// keeps its own copy of the player's choice):
//
//   "VehiclePackage_MobileControls"  bool (1/0), default true: whether the
//                                    on-screen controls exist at all; off on a
//                                    desktop build with keyboard or gamepad.
//   "VehiclePackage_ControlScheme"   int 0-3, default 0 (touch buttons).
//
// A stored scheme outside 0-3 reads as touch buttons, with a warning.

#include "engine/prefs/PreferenceStore.h"

#include <optional>
#include <string_view>

namespace vehicle {

enum class ControlScheme {
    TouchButtons = 0,   // throttle, brake, left and right as on-screen buttons
    Tilt = 1,           // steering from the accelerometer
    SteeringWheel = 2,  // an on-screen steering wheel
    Joystick = 3,       // an on-screen joystick
};

inline constexpr int kControlSchemeCount = 4;

std::string_view controlSchemeName(ControlScheme scheme);
std::optional<ControlScheme> controlSchemeFromIndex(int index);

class ControlSchemeSetting {
public:
    static constexpr std::string_view kMobileControlsKey = "VehiclePackage_MobileControls";
    static constexpr std::string_view kSchemeKey = "VehiclePackage_ControlScheme";

    explicit ControlSchemeSetting(engine::PreferenceStore& store) : store_(store) {}

    bool mobileControlsEnabled() const;
    void setMobileControlsEnabled(bool enabled);

    ControlScheme scheme() const;
    void select(ControlScheme scheme);
    // An index outside 0-3 is refused with a log line; returns whether it was taken.
    bool select(int index);

private:
    engine::PreferenceStore& store_;
};

}  // namespace vehicle
