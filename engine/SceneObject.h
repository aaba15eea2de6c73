#pragma once
// A scene object: name, tag, layer, its own active flag, a transform and the
// components it owns. Objects are created and destroyed through the Engine;
// keep an ObjectRef (not a pointer) across frames.

#include "engine/Component.h"
#include "engine/EngineKey.h"
#include "engine/Handle.h"
#include "engine/Life.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneObject {
public:
    // Made by the engine only; it joins its tables with bind().
    SceneObject(EngineKey, Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }
    HandleId id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; out-of-range values are refused with a log line

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True from the destroy call on; the object itself goes at the end of the frame.
    bool isDestroyed() const { return life_ >= ObjectLife::DestroyRequested; }
    ObjectLife life() const { return life_; }

    // The scene the object belongs to (its root's), or the kept-across-loads scene.
    Scene* scene() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component; on an object active in the hierarchy its onCreate and
    // onEnable run inside this call.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        return out;
    }
    // This object first, then its descendants depth first in child order.
    // Without includeInactive only objects active in the hierarchy count
    // (this object too).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitHierarchy(includeInactive, [&](const SceneObject& o) {
            for (T* c : o.getComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->transform_.parent())
            if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }

    // Sends a named message to every component of this object and of all its
    // descendants that handles it, depth first. Only objects active in the
    // hierarchy receive it; a component's own enabled switch does not matter.
    // Returns how many components received it.
    int broadcastMessage(std::string_view name);

    // --- The engine's side (EngineKey.h) --------------------------------
    void bind(EngineKey, HandleId id) { id_ = id; }
    // Moves the object's life forward to target (Life.h); never back.
    void advance(EngineKey, ObjectLife target);
    // Recomputes activeInHierarchy from the object's own switch, its life
    // and its parent; true when it changed. Runs no hook: the engine does.
    bool updateActiveInHierarchy(EngineKey);
    void setScene(EngineKey, Scene* scene) { scene_ = scene; }
    // Drops a removed component; the engine has run its last hook.
    void detach(EngineKey, const Component& component);

private:
    Component& attach(std::unique_ptr<Component> component);
    // Calls visit(object) for this object and its descendants, depth first;
    // visit returns false to stop. Skips inactive subtrees unless asked.
    template <class Visit>
    bool visitHierarchy(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const SceneObject* child : transform_.children())
            if (!child->visitHierarchy(includeInactive, visit)) return false;
        return true;
    }

    Engine& engine_;
    HandleId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    ObjectLife life_ = ObjectLife::UnderConstruction;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept by updateActiveInHierarchy
    Scene* scene_ = nullptr;          // meaningful on roots
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// A kept reference to a scene object; reads as null once it is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const SceneObject* object) : id_(object ? object->id() : HandleId{}) {}

    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    HandleId id_;
};

}  // namespace engine
