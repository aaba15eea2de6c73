#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.raise(on);
    UiAction::invokeAll(engine(), onValueChangedActions);
}

}  // namespace engine
