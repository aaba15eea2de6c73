#pragma once
// A component: a piece of behaviour owned by one scene object. The engine
// calls its hooks in the order written in FrameOrder.h. Game components derive
// from this class, override the hooks they need and keep tuning values as
// public fields (described for the data files by a static describe(), see
// data/TypeRegistry.h).

#include "engine/EngineKey.h"
#include "engine/Handle.h"
#include "engine/Life.h"
#include "engine/Sequence.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class SequenceScheduler;
class Transform;
struct Collision;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    HandleId id() const { return id_; }

    // The component's own switch; hooks run only while it is on and its
    // object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return isLive(life_); }
    // True from the destroy call on; the component itself goes at the end of the frame.
    bool isDestroyed() const { return destroyRequested_; }
    Life life() const { return life_; }

    // Timed sequences owned by this component (see Sequence.h). Starting one
    // while the component is not active and enabled does nothing but log.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    bool isSequenceRunning(SequenceId id) const;
    SequenceScheduler& scheduler() const;

    // Named messages: the names this component answers, registered by the
    // component itself (usually in its constructor).
    bool handlesMessage(std::string_view name) const;
    void receiveMessage(std::string_view name);

    // The hooks, public so that the engine and tests can name them; game code
    // never calls them directly.
    virtual void onCreate() {}           // once, when first active in the hierarchy
    virtual void onEnable() {}           // each time it becomes active and enabled
    virtual void onStart() {}            // once, before its first onFrame
    // The three per-step hooks' own bodies note that the component's class
    // does not override them, and the engine calls them no more: a class
    // overriding one never calls these bodies (Component::onFrame()) itself.
    virtual void onPhysicsStep() { skippedHooks_ |= kPhysicsStepHook; }  // every fixed step (0.02 s of game time)
    virtual void onFrame() { skippedHooks_ |= kFrameHook; }              // every frame
    virtual void onLateFrame() { skippedHooks_ |= kLateFrameHook; }      // every frame, after every onFrame
    virtual void onDisable() {}          // each time it stops being active and enabled
    virtual void onDestroy() {}          // once, when removed (only if onCreate ran)
    virtual void onApplicationQuit() {}  // once, when the application quits

    // Contacts, delivered by the physics layer to the components of the body's
    // object. Like the per-step hooks' bodies, these note that the class does
    // not override them, and the physics layer skips them from then on.
    virtual void onCollisionEnter(const Collision&) { skippedHooks_ |= kCollisionEnterHook; }
    virtual void onCollisionStay(const Collision&) { skippedHooks_ |= kCollisionStayHook; }
    virtual void onCollisionExit(const Collision&) { skippedHooks_ |= kCollisionExitHook; }
    virtual void onTriggerEnter(Collider&) { skippedHooks_ |= kTriggerEnterHook; }
    virtual void onTriggerStay(Collider&) { skippedHooks_ |= kTriggerStayHook; }
    virtual void onTriggerExit(Collider&) { skippedHooks_ |= kTriggerExitHook; }

    // The contact hooks, as bits: skipsContactHook(bit) is true once the
    // hook's own body above has run (the class does not override it).
    static constexpr unsigned kCollisionEnterHook = 8u;
    static constexpr unsigned kCollisionStayHook = 16u;
    static constexpr unsigned kCollisionExitHook = 32u;
    static constexpr unsigned kTriggerEnterHook = 64u;
    static constexpr unsigned kTriggerStayHook = 128u;
    static constexpr unsigned kTriggerExitHook = 256u;
    bool skipsContactHook(unsigned hookBit) const { return (skippedHooks_ & hookBit) != 0; }

    // --- The engine's side (EngineKey.h) --------------------------------
    // The per-step hooks, as bits: a set bit in skippedHooks() means the
    // class does not override that hook (it is not worth calling).
    static constexpr unsigned kPhysicsStepHook = 1u;
    static constexpr unsigned kFrameHook = 2u;
    static constexpr unsigned kLateFrameHook = 4u;
    unsigned skippedHooks(EngineKey) const { return skippedHooks_; }

    // Joins the object and the engine's tables; once, before any hook.
    void bind(EngineKey, SceneObject& object, HandleId id, std::size_t listIndex);
    std::size_t listIndex(EngineKey) const { return listIndex_; }
    void setListIndex(EngineKey, std::size_t listIndex) { listIndex_ = listIndex; }
    void requestDestroy(EngineKey) { destroyRequested_ = true; }
    // The one transition of the component's life (Life.h): moves towards
    // target, running each hook on the way in order. The state changes
    // before its hook runs, so a hook that asks for another transition
    // starts from the new state. Enabled and Disabled as targets mean
    // "active and enabled" and "not": a component that had started comes
    // back as Started, one that had not goes back to Created. No transition
    // leads back to Pending or out of Destroyed.
    void advance(EngineKey, Life target);

protected:
    void handleMessage(std::string name, std::function<void()> handler) {
        messageHandlers_.emplace_back(std::move(name), std::move(handler));
    }

private:
    void stopBeingLive();
    void setLife(Life next);  // every change of life_ after Created

    SceneObject* object_ = nullptr;
    HandleId id_;
    Life life_ = Life::Pending;
    bool enabled_ = true;
    bool destroyRequested_ = false;
    unsigned skippedHooks_ = 0;  // learnt from the hooks' own bodies, see onPhysicsStep
    std::size_t listIndex_ = 0;  // position in the engine's creation-ordered list
    std::vector<std::pair<std::string, std::function<void()>>> messageHandlers_;
};

// A kept reference to a component of type T. Reads as null once the
// component (or its object) is destroyed. Passed by value.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) : id_(component ? static_cast<const Component*>(component)->id() : HandleId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    HandleId id_;
};

namespace detail {
Component* resolveComponent(HandleId id);
}

template <class T>
T* Ref<T>::get() const {
    return static_cast<T*>(detail::resolveComponent(id_));
}

}  // namespace engine
