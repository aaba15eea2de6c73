/*
 * Clicking runs the configured actions first, then raises the run-time event.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    UiAction::invokeAll(engine(), onClick);
    runtimeListeners_.raise();
}

}  // namespace engine
