#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    UiAction::invokeAll(onClick);
    runtimeListeners_.raise();
}

}  // namespace engine
