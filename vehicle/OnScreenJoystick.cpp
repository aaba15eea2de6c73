/*
 * Turns a pointer position into a deflection within the unit circle, writes it to three axes and
 * moves the knob to match. Presses and drags enter through follow(), while release and disabling
 * hand deflect() a zero directly.
 */
#include "vehicle/OnScreenJoystick.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/OnScreenKnob.h"

#include <algorithm>

namespace vehicle {

float OnScreenJoystick::radius() const {
    const auto* rect = object().getComponent<engine::RectTransform>();
    return rect ? std::min(rect->screenRect().size().x, rect->screenRect().size().y) * 0.5f : 0.0f;
}

void OnScreenJoystick::follow(engine::Vec2 point) {
    const auto* rect = object().getComponent<engine::RectTransform>();
    const float r = radius();
    if (rect == nullptr || r <= 0.0f) return;
    engine::Vec2 deflection = (point - rect->screenRect().center()) / r;
    const float length = engine::magnitude(engine::Vec3(deflection, 0.0f));
    // Past the rim the direction is kept and only the length is cut: (1.2, 1.6) has length 2 and
    // becomes (0.6, 0.8).
    if (length > 1.0f) deflection /= length;
    deflect(deflection);
}

void OnScreenJoystick::deflect(engine::Vec2 deflection) {
    engine::Input& input = engine().input();
    steer_.write(input, deflection.x);
    // y is split by sign, so throttle and brake are not both above zero: y = -0.4 gives throttle 0
    // and brake 0.4.
    throttle_.write(input, std::max(deflection.y, 0.0f));
    brake_.write(input, std::max(-deflection.y, 0.0f));
    // The knob moves in the pad's own units, which the screen may scale.
    placeKnob(object(), deflection * controlRadius(object()));
}

}  // namespace vehicle
