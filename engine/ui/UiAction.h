#pragma once
// One action configured in scene data for a control's event: call a named
// entry point (EntryPoints) on an object of the same file, optionally passing
// another object:
//
//     {"target": {"ref": "Manager"}, "call": "TX_GameplayManager.Pause"}
//     {"target": {"ref": "Options"}, "call": "TX_OptionsManager.SetQuality", "argument": {"ref": "Panel/Low"}}

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

struct UiAction {
    ObjectRef target;
    std::string call;
    ObjectRef argument;

    // Logs and does nothing when the target is gone or the call fails.
    void invoke() const;
    static void invokeAll(const std::vector<UiAction>& actions);

    static void describe(TypeBuilder<UiAction>& type) {
        type.field("target", &UiAction::target).field("call", &UiAction::call).field("argument", &UiAction::argument);
    }
};

}  // namespace engine
