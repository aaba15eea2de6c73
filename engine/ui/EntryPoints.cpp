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
    it->second.call(*component, argument);
    return true;
}

}  // namespace engine
