#pragma once
// The on-screen driving controls: the root of the OnScreenControls template,
// a Canvas below the HUD's (sortOrder -1), so that pause and result panels
// cover the controls and catch the pointer first. Its children are one panel
// per control scheme, named after the scheme (controlSchemeName:
// "TouchButtons", "Tilt", "SteeringWheel", "Joystick"). While the package's
// mobile-controls setting is on (ControlSchemeSetting), the panel of the
// selected scheme is shown and the others hidden; with it off, all are
// hidden. The setting is followed every frame, so the options screen takes
// effect at once (it is read again only when the profile changed); hiding a panel releases whatever its controls held.

#include "engine/Component.h"
#include "engine/prefs/KeptPreferenceRead.h"

#include <optional>

namespace vehicle {

class OnScreenControls : public engine::Component {
public:
    void onStart() override { follow(); }
    void onFrame() override { follow(); }

private:
    void follow();
    void show(std::optional<int> schemeIndex);

    // What is shown: nullopt for nothing; kept to act on changes only.
    std::optional<std::optional<int>> shown_;
    // The stored scheme index while mobile controls are on, else nullopt.
    engine::KeptPreferenceRead<std::optional<int>> wanted_;
};

}  // namespace vehicle
