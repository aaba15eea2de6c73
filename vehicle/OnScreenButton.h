#pragma once
// An on-screen pedal or button: while the pointer holds it down, the named
// axis reads axisValue and/or the named button is held; letting go (anywhere)
// or the button being hidden releases both. It writes only on those changes,
// so while idle it leaves the axis to the keyboard. Its pressed look comes
// from a Button on the same object, as for any interface button.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace vehicle {

class OnScreenButton : public engine::Component, public engine::PointerHandler {
public:
    std::string axis;         // empty: writes no axis
    float axisValue = 1.0f;   // -1..1 while held
    std::string button;       // empty: holds no button

    void onPointerDown(const engine::PointerEvent&) override { hold(true); }
    void onPointerUp(const engine::PointerEvent&) override { hold(false); }
    void onDisable() override {
        if (held_) hold(false);
    }

    static void describe(engine::TypeBuilder<OnScreenButton>& type) {
        type.field("axis", &OnScreenButton::axis)
            .field("axisValue", &OnScreenButton::axisValue)
            .field("button", &OnScreenButton::button);
    }

private:
    void hold(bool held);

    bool held_ = false;
};

}  // namespace vehicle
