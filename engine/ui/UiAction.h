#pragma once
// One action configured in scene data for a control's event: call a named
// entry point (EntryPoints) on an object of the same file, optionally passing
// one argument (ActionArgument.h):
//
//     {"target": {"ref": "Manager"}, "call": "TX_GameplayManager.Pause"}
//     {"target": {"ref": "Informer"}, "call": "TX_UIInformer.Info", "argument": "Saved!"}
//     {"target": {"ref": "Options"}, "call": "TX_OptionsManager.SetQuality", "argument": {"ref": "Panel/Low"}}
//
// Loading checks the call against the registered entry points: an unknown
// name, a missing target, or an argument that is not of the entry point's
// parameter kind, is a load error naming the file, object, component and
// field. An entry point that takes a value must be given one; one that takes
// an object may be left without (null). An entry point that runs on its live
// instance (EntryPoints::addOnInstance) needs no target:
//
//     {"call": "TX_UIInformer.Info", "argument": "Fine paid"}

#include "engine/ActionArgument.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

struct UiAction {
    ObjectRef target;
    std::string call;
    ActionArgument argument;

    // Runs through the entry points of the engine that holds the control.
    // Logs and does nothing when the target is gone or the call fails.
    void invoke(Engine& engine) const;
    static void invokeAll(Engine& engine, const std::vector<UiAction>& actions);
};

template <>
struct FieldCodec<UiAction> {
    static void decode(const nlohmann::json& value, UiAction& out, DecodeContext& context);
};

}  // namespace engine
