#pragma once
// Named entry points into component code, such as "TX_GameplayManager.Pause":
// what a button's configured click action, or a scenario step, calls by name.
// An entry point names a component type and a function of it; invoking it on
// an object runs the function on that object's first component of the type.
// Some take an argument object as well (a handler that is passed the toggle
// that was pressed).
//
// Names are code, not scene state, so there is one process-wide table:
//
//     engine::EntryPoints::shared().add("TX_GameplayManager.Pause", &TX_GameplayManager::Pause);
//     engine::EntryPoints::shared().add<TX_OptionsManager>("TX_OptionsManager.SetQuality",
//         [](TX_OptionsManager& m, SceneObject* toggle) { ... });
//
// Each engine registers its types, and so its entry points, again: adding a
// name that exists replaces its entry without a log line.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class EntryPoints {
public:
    using Call = std::function<void(Component& target, SceneObject* argument)>;

    static EntryPoints& shared();

    template <class T, class Function>
    void add(std::string name, Function function) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry;
        entry.find = [](SceneObject& object) -> Component* { return object.getComponent<T>(); };
        entry.findInScenes = [](const Engine& engine) -> Component* { return engine.findComponent<T>(); };
        if constexpr (std::is_invocable_v<Function&, T&, SceneObject*>) {
            entry.call = [function](Component& c, SceneObject* argument) mutable {
                function(static_cast<T&>(c), argument);
            };
        } else {
            static_assert(std::is_invocable_v<Function&, T&>, "an entry point takes (T&) or (T&, SceneObject*)");
            entry.call = [function](Component& c, SceneObject*) mutable { function(static_cast<T&>(c)); };
        }
        entries_.insert_or_assign(std::move(name), std::move(entry));
    }
    template <class T>
    void add(std::string name, void (T::*method)()) {
        add<T>(std::move(name), [method](T& target) { (target.*method)(); });
    }

    bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

    // Runs the entry point on target's component. False, with a log line, when
    // the name is unknown or target has no component of its type.
    bool invoke(std::string_view name, SceneObject& target, SceneObject* argument = nullptr) const;
    // Runs the entry point on the first active component of its type in the
    // loaded scenes (a scenario's "call" step). False, with a log line, when
    // there is none.
    bool invokeOnFirst(std::string_view name, const Engine& engine) const;

private:
    struct Entry {
        Component* (*find)(SceneObject&) = nullptr;
        Component* (*findInScenes)(const Engine&) = nullptr;
        Call call;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
