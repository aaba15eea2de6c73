#include "engine/ui/UiAction.h"

#include "engine/Log.h"
#include "engine/ui/EntryPoints.h"

namespace engine {

void UiAction::invoke() const {
    SceneObject* object = target.get();
    if (object == nullptr) {
        Log::warning("Interface action \"" + call + "\" has no target object (missing or destroyed); skipped");
        return;
    }
    EntryPoints::shared().invoke(call, *object, argument.get());
}

void UiAction::invokeAll(const std::vector<UiAction>& actions) {
    // A copy: an action may reconfigure or destroy the control that holds the list.
    const std::vector<UiAction> snapshot = actions;
    for (const UiAction& action : snapshot) action.invoke();
}

}  // namespace engine
