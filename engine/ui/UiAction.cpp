/*
 * Decodes interface actions from scene data and runs them through the engine's entry points.
 * Decoding settles the target, then the call name, then the argument, because the kind of argument
 * that is acceptable is known only once the entry point has been looked up. At run time the target
 * is resolved again on every invocation, so an object destroyed after loading is noticed at the
 * call rather than at load.
 */
#include "engine/ui/UiAction.h"

#include "engine/EntryPoints.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

void UiAction::invoke(Engine& engine) const {
    const EntryPoints& entryPoints = engine.entryPoints();
    SceneObject* object = target.get();
    // A null object is passed on when the entry point runs on its instance, so such actions work
    // without a target.
    if (object == nullptr && !entryPoints.runsOnInstance(call)) {
        Log::warning("Interface action \"" + call + "\" has no target object (missing or destroyed); skipped");
        return;
    }
    entryPoints.invoke(call, object, argument);
}

void UiAction::invokeAll(Engine& engine, const std::vector<UiAction>& actions) {
    // A copy: an action may reconfigure or destroy the control that holds the list.
    const std::vector<UiAction> snapshot = actions;
    for (const UiAction& action : snapshot) action.invoke(engine);
}

void FieldCodec<UiAction>::decode(const nlohmann::json& value, UiAction& out, DecodeContext& context) {
    if (!value.is_object())
        context.fail("expected an action {\"target\": ..., \"call\": ...}, got " + DecodeContext::describe(value));
    for (const auto& [key, field] : value.items())
        if (key != "target" && key != "call" && key != "argument")
            context.fail("\"" + key + "\" is not a field of an action (target, call, argument)");
    // A missing key reads as JSON null, so the checks below treat an absent argument and an
    // explicit null alike.
    const auto field = [&value](const char* key) {
        const auto it = value.find(key);
        return it != value.end() ? *it : nlohmann::json();
    };

    {
        DecodeContext::FieldScope scope(context, "target");
        FieldCodec<ObjectRef>::decode(field("target"), out.target, context);
    }
    std::optional<ArgumentKind> parameter;
    {
        DecodeContext::FieldScope scope(context, "call");
        const nlohmann::json call = field("call");
        if (!call.is_string()) context.fail("expected the name of an entry point, got " + DecodeContext::describe(call));
        out.call = call.get<std::string>();
        parameter = context.types().entryPoints().parameterOf(out.call);
        // The lines below dereference parameter, so decoding relies on fail() not returning.
        if (!parameter) context.fail("no entry point \"" + out.call + "\" is registered");
    }
    // Has to follow the call's decoding, since whether a target is required depends on the entry
    // point.
    if (!value.contains("target") && !context.types().entryPoints().runsOnInstance(out.call)) {
        DecodeContext::FieldScope scope(context, "target");
        context.fail("\"" + out.call + "\" runs on a target object, and the action names none");
    }

    DecodeContext::FieldScope scope(context, "argument");
    const nlohmann::json argument = field("argument");
    if (std::string problem = argumentProblem(out.call, *parameter, argument); !problem.empty()) context.fail(problem);
    if (argument.is_null()) return;
    if (*parameter == ArgumentKind::Object) {
        // The variant must hold an ObjectRef before std::get asks for one, otherwise std::get
        // throws.
        out.argument.emplace<ObjectRef>();
        FieldCodec<ObjectRef>::decode(argument, std::get<ObjectRef>(out.argument), context);
    } else {
        out.argument = plainArgument(*parameter, argument);
    }
}

}  // namespace engine
