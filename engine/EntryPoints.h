#pragma once
// Named entry points into component code, such as "TX_GameplayManager.Pause":
// what a control's configured action, or a scenario step, calls by name. An
// entry point names a component type and a function of it taking nothing or
// one argument (see ActionArgument.h); invoking it on an object runs the
// function on that object's first component of the type.
//
// A parameter is an int, a float, a bool, a string (std::string, by value or
// const reference), a SceneObject*, or a pointer to a component type, which
// receives the argument object's first component of that type:
//
//     entryPoints.add("TX_GameplayManager.Pause", &TX_GameplayManager::Pause);
//     entryPoints.add("TX_UIInformer.Info", &TX_UIInformer::Info);          // const std::string&
//     entryPoints.add<PolicePostManager>("PolicePostManager.ResetPost",
//         [](PolicePostManager& m, engine::SceneObject* post) { ... });
//
// The data loader checks each configured action against the table: an
// unknown name, or an argument of the wrong kind, fails the load. Each engine
// has its own table (Engine::entryPoints(), held by its TypeRegistry) and
// registers its types, and so its entry points, when it is made; adding a
// name that exists replaces its entry without a log line.

#include "engine/ActionArgument.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

namespace entry_point_detail {

// What an entry point's parameter type reads from the argument.
template <class P>
struct Parameter {
    static_assert(std::is_pointer_v<P> && std::is_base_of_v<Component, std::remove_pointer_t<P>>,
                  "an entry point's parameter is an int, a float, a bool, a std::string, a SceneObject* or a "
                  "pointer to a component type");
    static constexpr ArgumentKind kind = ArgumentKind::Object;
    static SceneObject* object(const ActionArgument& a) {
        const ObjectRef* ref = std::get_if<ObjectRef>(&a);
        return ref != nullptr ? ref->get() : nullptr;
    }
    // Null when the argument names no object; nothing (no call) when the
    // object lacks the component.
    static std::optional<P> read(const ActionArgument& a) {
        SceneObject* o = object(a);
        if (o == nullptr) return P{nullptr};
        P component = o->getComponent<std::remove_pointer_t<P>>();
        if (component == nullptr) return std::nullopt;
        return component;
    }
};
template <>
struct Parameter<SceneObject*> {
    static constexpr ArgumentKind kind = ArgumentKind::Object;
    static std::optional<SceneObject*> read(const ActionArgument& a) { return Parameter<Component*>::object(a); }
};
template <class V, ArgumentKind K>
struct PlainParameter {
    static constexpr ArgumentKind kind = K;
    static std::optional<V> read(const ActionArgument& a) { return std::get<V>(a); }
};
template <>
struct Parameter<int> : PlainParameter<int, ArgumentKind::Int> {};
template <>
struct Parameter<float> : PlainParameter<float, ArgumentKind::Float> {};
template <>
struct Parameter<bool> : PlainParameter<bool, ArgumentKind::Bool> {};
template <>
struct Parameter<std::string> : PlainParameter<std::string, ArgumentKind::String> {};

// The argument types of a function object's call operator.
template <class>
struct CallArguments;
template <class F, class R, class... A>
struct CallArguments<R (F::*)(A...) const> {
    using type = std::tuple<A...>;
};
template <class F, class R, class... A>
struct CallArguments<R (F::*)(A...)> {
    using type = std::tuple<A...>;
};

}  // namespace entry_point_detail

class EntryPoints {
public:
    // A member function of T taking nothing or one parameter; a result is discarded.
    template <class T, class R>
    void add(std::string name, R (T::*method)()) {
        add<T>(std::move(name), [method](T& target) { (target.*method)(); });
    }
    template <class T, class R, class P>
    void add(std::string name, R (T::*method)(P)) {
        using Value = std::remove_cvref_t<P>;
        add<T>(std::move(name), [method](T& target, Value value) { (target.*method)(std::move(value)); });
    }
    // A function object taking (T&) or (T&, parameter).
    template <class T, class Function>
        requires(!std::is_member_function_pointer_v<Function>)
    void add(std::string name, Function function) {
        Entry entry;
        entry.find = [](SceneObject& object) -> Component* { return object.getComponent<T>(); };
        entry.findInScenes = [](const Engine& engine) -> Component* { return engine.findComponent<T>(); };
        addEntry<T>(std::move(name), std::move(entry), std::move(function));
    }

    // A member function of the one live instance that instance() returns, for
    // a component that outlives its scene and has one copy in charge (the
    // informer): an action may leave its target out, and a target it names is
    // not used, since a later scene's own copy hands over to the first one
    // and is gone by the time its controls are used.
    template <class T, class R, class P>
    void addOnInstance(std::string name, R (T::*method)(P), T* (*instance)()) {
        using Value = std::remove_cvref_t<P>;
        Entry entry;
        entry.instance = [instance]() -> Component* { return instance(); };
        entry.findInScenes = [instance](const Engine&) -> Component* { return instance(); };
        addEntry<T>(std::move(name), std::move(entry),
                    [method](T& target, Value value) { (target.*method)(std::move(value)); });
    }

    bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    // The kind of argument the entry point takes; nothing when no entry point has that name.
    std::optional<ArgumentKind> parameterOf(std::string_view name) const;
    // Whether the entry point runs on its type's live instance rather than on a target.
    bool runsOnInstance(std::string_view name) const;

    // Runs the entry point on target's component with the argument (target
    // may be null for an entry point that runs on its live instance). False,
    // with a log line, when the name is unknown, there is no component of its
    // type to run on, the argument is of another kind than the parameter (an
    // object parameter also takes no argument, as null), or the argument
    // object lacks the component the parameter wants.
    bool invoke(std::string_view name, SceneObject* target, const ActionArgument& argument = {}) const;
    // Runs the entry point on the first active component of its type in the
    // loaded scenes (a scenario's "call" step). False, with a log line, as
    // invoke, or when there is no such component.
    bool invokeOnFirst(std::string_view name, const Engine& engine, const ActionArgument& argument = {}) const;

private:
    struct Entry {
        std::function<Component*(SceneObject&)> find;  // the target's component; unset when instance is set
        std::function<Component*(const Engine&)> findInScenes;
        std::function<Component*()> instance;  // the live instance an entry point runs on, if it has one
        ArgumentKind parameter = ArgumentKind::None;
        // False when the argument object lacks the component the parameter wants.
        std::function<bool(Component& target, const ActionArgument& argument)> call;
    };

    template <class T, class Function>
    void addEntry(std::string name, Entry entry, Function function) {
        static_assert(std::is_base_of_v<Component, T>);
        using Arguments = typename entry_point_detail::CallArguments<decltype(&Function::operator())>::type;
        static_assert(std::tuple_size_v<Arguments> == 1 || std::tuple_size_v<Arguments> == 2,
                      "an entry point takes (T&) or (T&, parameter)");
        if constexpr (std::tuple_size_v<Arguments> == 1) {
            entry.call = [function](Component& c, const ActionArgument&) mutable {
                function(static_cast<T&>(c));
                return true;
            };
        } else {
            using Value = std::remove_cvref_t<std::tuple_element_t<1, Arguments>>;
            using Parameter = entry_point_detail::Parameter<Value>;
            entry.parameter = Parameter::kind;
            entry.call = [function](Component& c, const ActionArgument& argument) mutable {
                std::optional<Value> value = Parameter::read(argument);
                if (!value) return false;
                function(static_cast<T&>(c), std::move(*value));
                return true;
            };
        }
        entries_.insert_or_assign(std::move(name), std::move(entry));
    }
    bool run(std::string_view name, const Entry& entry, Component& component, const ActionArgument& argument,
             const std::string& where) const;

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
