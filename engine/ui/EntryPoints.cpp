/*
 * Resolves a name to a table entry, finds a component of the entry's type and runs the entry's
 * function on it. The two ways of invoking differ in where they look: on one given object, or
 * across the loaded scenes. Either one logs and returns false before anything is called.
 */
#include "engine/ui/EntryPoints.h"

#include "engine/Log.h"

namespace engine {

EntryPoints& EntryPoints::shared() {
    static EntryPoints table;
    return table;
}

bool EntryPoints::invoke(std::string_view name, SceneObject& target, SceneObject* argument) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::error("No entry point \"" + std::string(name) + "\" is registered; nothing was called on \"" +
                   target.name() + "\"");
        return false;
    }
    Component* component = it->second.find(target);
    if (component == nullptr) {
        Log::error("Entry point \"" + std::string(name) + "\" needs a component that \"" + target.name() +
                   "\" does not have; nothing was called");
        return false;
    }
    // The entry's find picked this component by type, which the cast inside call relies on.
    it->second.call(*component, argument);
    return true;
}

bool EntryPoints::invokeOnFirst(std::string_view name, const Engine& engine) const {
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
    // An entry that takes an argument object receives null here.
    it->second.call(*component, nullptr);
    return true;
}

}  // namespace engine
