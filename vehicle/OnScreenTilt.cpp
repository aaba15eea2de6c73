/*
 * Maps the pointer's x to a steering value every frame once the pointer has left the origin, and
 * writes level steering when disabled.
 */
#include "vehicle/OnScreenTilt.h"

#include "engine/Engine.h"
#include "engine/ui/PointerInput.h"
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

float OnScreenTilt::steerAt(float x, float screenWidth) const {
    const float half = screenWidth * 0.5f;
    if (half <= 0.0f) return 0.0f;
    const float offset = (x - half) / half;  // -1..1 across the screen
    const float beyondDeadZone = std::max(std::abs(offset) - deadZone, 0.0f);
    // The floor keeps the division finite when deadZone reaches or exceeds fullTiltShare.
    const float range = std::max(fullTiltShare - deadZone, 1e-3f);
    // With the default shares, x = 1400 on a screen 2000 wide is an offset of 0.4, which is 0.32
    // beyond the dead zone; over a range of 0.52 that steers about 0.62.
    return std::copysign(std::min(beyondDeadZone / range, 1.0f), offset);
}

void OnScreenTilt::onFrame() {
    engine::PointerInput* input = engine().findRequired<engine::PointerInput>(&object());
    const engine::Vec2 pointer = input != nullptr ? input->pointer().position() : engine::Vec2(0.0f);
    // A pointer that never moved sits at the corner: not a tilt.
    pointerMoved_ = pointerMoved_ || pointer != engine::Vec2(0.0f);
    if (!pointerMoved_) return;
    steer_.write(engine().input(), steerAt(pointer.x, engine().screen().width()));
}

void OnScreenTilt::onDisable() { steer_.write(engine().input(), 0.0f); }

}  // namespace vehicle
