/*
 * Sends one held state to both the axis and the button, skipping an empty name.
 */
#include "vehicle/OnScreenButton.h"

#include "engine/Engine.h"

namespace vehicle {

void OnScreenButton::hold(bool held) {
    held_ = held;
    engine::Input& input = engine().input();
    if (!axis.empty()) input.setAxis(axis, held ? axisValue : 0.0f);
    if (!button.empty()) input.setButton(button, held);
}

}  // namespace vehicle
