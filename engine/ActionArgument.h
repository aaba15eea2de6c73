#pragma once
// The one optional value that a scene action, or a scenario's "call" step,
// passes to its entry point: nothing, an int, a float, a bool, a string or an
// object of the scene. The variant's alternatives come in ArgumentKind order.
//
// In data files the argument is written as its plain JSON value; which kind
// it is follows from the entry point it is passed to (an integer written for
// a float parameter is that float):
//
//     {"target": {"ref": "Menu"}, "call": "TX_MainMenuManager.SelectScene", "argument": 2}
//     {"target": {"ref": "Informer"}, "call": "TX_UIInformer.Info", "argument": "Saved!"}
//     {"target": {"ref": "Options"}, "call": "TX_OptionsManager.SetQuality", "argument": {"ref": "Panel/Low"}}

#include "engine/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class ArgumentKind { None, Int, Float, Bool, String, Object };

using ActionArgument = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

inline ArgumentKind kindOf(const ActionArgument& argument) { return static_cast<ArgumentKind>(argument.index()); }

// "no argument", "an int", "a float", "true or false", "a string", "an object ({\"ref\": ...})".
const char* describeKind(ArgumentKind kind);

// Why the JSON value (null when none is given) cannot be passed to the entry
// point named call, whose parameter is of kind parameter; empty when it can
// ("\"X.Info\" takes a string, got 2"). An entry point that takes a value
// must be given one; an object parameter takes {"ref": ...} or nothing, and
// the reference itself is resolved by the caller.
[[nodiscard]] std::string argumentProblem(std::string_view call, ArgumentKind parameter, const nlohmann::json& value);

// The int, float, bool or string a JSON value holds, as the argument of kind
// (which argumentProblem accepted); for None and Object, no argument.
[[nodiscard]] ActionArgument plainArgument(ArgumentKind kind, const nlohmann::json& value);

}  // namespace engine
