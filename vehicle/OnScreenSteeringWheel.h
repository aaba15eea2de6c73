#pragma once
// An on-screen steering wheel: grabbed and turned around its centre by the
// pointer, it steers by the angle turned (clockwise is right, full lock at
// maxAngle either way) and springs back to the centre when let go. Its knob
// (OnScreenKnob.h) rides on the rim at the wheel's angle.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"
#include "vehicle/OnScreenAxis.h"

namespace vehicle {

class OnScreenSteeringWheel : public engine::Component, public engine::PointerHandler {
public:
    float maxAngle = 180.0f;      // degrees to full lock
    float returnSpeed = 720.0f;   // degrees per second back to centre, real time

    OnScreenSteeringWheel() : steer_("Steer") {}

    void onPointerDown(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent&) override { grabbed_ = false; }
    void onFrame() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<OnScreenSteeringWheel>& type) {
        type.field("maxAngle", &OnScreenSteeringWheel::maxAngle)
            .field("returnSpeed", &OnScreenSteeringWheel::returnSpeed);
    }

private:
    // Clockwise from straight up, degrees, of a screen point around the centre.
    float bearingOf(engine::Vec2 point) const;
    void turnTo(float angle);

    OnScreenAxis steer_;
    bool grabbed_ = false;
    float grabBearing_ = 0.0f;
    float angle_ = 0.0f;  // degrees turned, clockwise positive
};

}  // namespace vehicle
