#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.raise(on);
    UiAction::invokeAll(engine(), onValueChangedActions);
}

void Toggle::click() {
    UiAction::invokeAll(engine(), onClickActions);
    // An action may have destroyed or switched off the toggle's object.
    if (!isDestroyed()) setIsOn(clickTurnsOn || !isOn_);
}

}  // namespace engine
