#pragma once
// An on-screen joystick: while held, the pointer's offset from the pad's
// centre (as a share of the pad's radius, at most 1) steers with its x and
// opens the throttle (up) or the brake (down) with its y. Let go, it
// recentres and writes rest once. Its knob (OnScreenKnob.h) follows the
// pointer inside the pad.

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"
#include "vehicle/OnScreenAxis.h"

namespace vehicle {

class OnScreenJoystick : public engine::Component, public engine::PointerHandler {
public:
    OnScreenJoystick() : steer_("Steer"), throttle_("Throttle"), brake_("Brake") {}

    void onPointerDown(const engine::PointerEvent& event) override { follow(event.position); }
    void onDrag(const engine::PointerEvent& event) override { follow(event.position); }
    void onPointerUp(const engine::PointerEvent&) override { deflect({0.0f, 0.0f}); }
    void onDisable() override { deflect({0.0f, 0.0f}); }

private:
    void follow(engine::Vec2 point);
    // deflection: -1..1 on each axis, length at most 1.
    void deflect(engine::Vec2 deflection);
    float radius() const;

    OnScreenAxis steer_, throttle_, brake_;
};

}  // namespace vehicle
