#pragma once
// The knob of an on-screen joystick or steering wheel: the child named "Knob"
// of the control's object, moved by its anchoredPosition to show where the
// control is held. A control without one simply shows no knob.

#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// offset: interface pixels from the control's centre.
void placeKnob(const engine::SceneObject& control, engine::Vec2 offset);

// Half the smaller side of the control's own rectangle (the units the knob
// moves in); 0 without a RectTransform.
float controlRadius(const engine::SceneObject& control);

}  // namespace vehicle
