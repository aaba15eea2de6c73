#pragma once
// Tilt steering. A desktop has no accelerometer, so the tilt is read from
// the pointer's horizontal position instead: the screen's centre is level,
// and the pointer fullTiltShare of the half-width away from it is full lock
// (a small deadZone share around the centre reads level). Until the pointer
// has moved at all it reads level. Writes Steer each frame while off level
// (OnScreenAxis).

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"
#include "vehicle/OnScreenAxis.h"

namespace vehicle {

class OnScreenTilt : public engine::Component {
public:
    float fullTiltShare = 0.6f;  // of the half-width, from the centre
    float deadZone = 0.08f;      // of the half-width, around the centre

    OnScreenTilt() : steer_("Steer") {}

    void onFrame() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<OnScreenTilt>& type) {
        type.field("fullTiltShare", &OnScreenTilt::fullTiltShare).field("deadZone", &OnScreenTilt::deadZone);
    }

private:
    // The steering for a pointer at screen x on a screen that wide.
    float steerAt(float x, float screenWidth) const;

    OnScreenAxis steer_;
    bool pointerMoved_ = false;
};

}  // namespace vehicle
