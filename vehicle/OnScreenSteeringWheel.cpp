/*
 * Keeps one angle behind both the steering axis and the knob, and changes it only through
 * turnTo(), which clamps, writes and shows it. Drags add the change of bearing since the last
 * event, so grabbing the rim at any point does not turn the wheel by itself. After release,
 * onFrame() unwinds the angle to zero.
 */
#include "vehicle/OnScreenSteeringWheel.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/OnScreenKnob.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

constexpr float kDegrees = 57.29578f;

// Into -180..180.
float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

float OnScreenSteeringWheel::bearingOf(engine::Vec2 point) const {
    const auto* rect = object().getComponent<engine::RectTransform>();
    const engine::Vec2 from = point - (rect ? rect->screenRect().center() : point);
    // With x as the first argument the angle starts at straight up: a point directly to the right
    // gives 90.
    return std::atan2(from.x, from.y) * kDegrees;
}

void OnScreenSteeringWheel::onPointerDown(const engine::PointerEvent& event) {
    grabbed_ = true;
    grabBearing_ = bearingOf(event.position);
}

void OnScreenSteeringWheel::onDrag(const engine::PointerEvent& event) {
    if (!grabbed_) return;
    // Turned by the change of bearing since the last move, so going round
    // past the bottom keeps counting instead of jumping.
    const float bearing = bearingOf(event.position);
    // From bearing 170 to -170 the raw change is -340, which wraps to a turn of 20.
    turnTo(angle_ + wrapped(bearing - grabBearing_));
    grabBearing_ = bearing;
}

void OnScreenSteeringWheel::onFrame() {
    if (grabbed_ || angle_ == 0.0f) return;
    const float step = returnSpeed * engine().time().unscaledDeltaTime();
    // The last step lands on exactly zero, which ends the writes through the test above. With
    // steps of 14.4 degrees, 20 goes to 5.6 and then to 0.
    turnTo(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
}

void OnScreenSteeringWheel::onDisable() {
    grabbed_ = false;
    turnTo(0.0f);
}

void OnScreenSteeringWheel::turnTo(float angle) {
    // A limit of at least 1 keeps the division below valid when maxAngle is zero or negative.
    const float limit = std::max(maxAngle, 1.0f);
    angle_ = engine::clamp(angle, -limit, limit);
    steer_.write(engine().input(), angle_ / limit);
    const float rim = controlRadius(object()) * 0.82f;
    placeKnob(object(), {rim * std::sin(angle_ / kDegrees), rim * std::cos(angle_ / kDegrees)});
}

}  // namespace vehicle
