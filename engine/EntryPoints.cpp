/*
 * Looks up an entry point by name, finds the component to run it on and calls it with a checked
 * argument. invoke takes the component from the live instance or from the target object,
 * invokeOnFirst from the loaded scenes, and both then hand over to run, which compares argument
 * kinds before the call. Each refusal is logged and returns false without the component's function
 * having run.
 */
#include "engine/EntryPoints.h"

#include "engine/Log.h"

namespace engine {

std::optional<ArgumentKind> EntryPoints::parameterOf(std::string_view name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.parameter;
}

bool EntryPoints::run(std::string_view name, const Entry& entry, Component& component, const ActionArgument& argument,
                      const std::string& where) const {
    const ArgumentKind given = kindOf(argument);
    // An empty argument stands for a null object, so an Object parameter accepts None and the
    // function receives a null pointer. None for an Int parameter is still refused here, since the
    // std::get that reads plain values throws on the wrong kind.
    const bool nullObject = entry.parameter == ArgumentKind::Object && given == ArgumentKind::None;
    if (given != entry.parameter && !nullObject) {
        Log::error("Entry point \"" + std::string(name) + "\" takes " + describeKind(entry.parameter) + ", was given " +
                   describeKind(given) + "; nothing was called" + where);
        return false;
    }
    // False means only that an object was given but lacks the wanted component. The function's own
    // result is discarded, so true says that it ran, not that it succeeded.
    if (!entry.call(component, argument)) {
        Log::error("Entry point \"" + std::string(name) + "\": the argument object lacks the component its parameter " +
                   "wants; nothing was called" + where);
        return false;
    }
    return true;
}

bool EntryPoints::runsOnInstance(std::string_view name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.instance != nullptr;
}

bool EntryPoints::invoke(std::string_view name, SceneObject* target, const ActionArgument& argument) const {
    const std::string on = target != nullptr ? " on \"" + target->name() + "\"" : std::string();
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::error("No entry point \"" + std::string(name) + "\" is registered; nothing was called" + on);
        return false;
    }
    const Entry& entry = it->second;
    Component* component = nullptr;
    // Entries with an instance getter leave find unset, and calling an empty std::function throws,
    // so this test decides which of the two may be used.
    if (entry.instance) {
        component = entry.instance();
        if (component == nullptr) {
            Log::error("Entry point \"" + std::string(name) + "\" has no live instance to run on; nothing was called");
            return false;
        }
    } else {
        if (target == nullptr) {
            Log::error("Entry point \"" + std::string(name) + "\" needs a target object; nothing was called");
            return false;
        }
        component = entry.find(*target);
        if (component == nullptr) {
            Log::error("Entry point \"" + std::string(name) + "\" needs a component that \"" + target->name() +
                       "\" does not have; nothing was called");
            return false;
        }
    }
    return run(name, entry, *component, argument, on);
}

bool EntryPoints::invokeOnFirst(std::string_view name, const Engine& engine, const ActionArgument& argument) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::error("No entry point \"" + std::string(name) + "\" is registered; nothing was called");
        return false;
    }
    Component* component = it->second.findInScenes(engine);
    if (component == nullptr) {
        Log::error("Entry point \"" + std::string(name) + "\" finds no active component of its type; nothing was called");
        return false;
    }
    return run(name, it->second, *component, argument, "");
}

}  // namespace engine
