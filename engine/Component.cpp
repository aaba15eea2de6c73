/*
 * Moves a component through its life and runs the hooks that go with each change. setEnabled hands
 * over to the engine's settle, which calls back into advance with the wanted state; setLife and
 * stopBeingLive do the single steps. Sequences are passed to the engine's scheduler and are tied
 * to that life: startSequence accepts them only on a live component, and they stop when it ceases
 * to be live.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <utility>

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
SequenceScheduler& Component::scheduler() const { return engine().scheduler(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().settle(EngineKey{}, *this);
}

void Component::bind(EngineKey, SceneObject& object, HandleId id, std::size_t listIndex) {
    object_ = &object;
    id_ = id;
    listIndex_ = listIndex;
}

void Component::advance(EngineKey key, Life target) {
    switch (target) {
    case Life::Pending:
        return;
    case Life::Created:
        if (life_ != Life::Pending) return;
        life_ = Life::Created;
        onCreate();
        return;
    case Life::Enabled:
        advance(key, Life::Created);
        // onCreate may already have moved the component on, so the state is read again here.
        // Created leads to Enabled, which still waits for onStart; Disabled means onStart has run,
        // so it returns to Started without a second call.
        if (life_ != Life::Created && life_ != Life::Disabled) return;
        setLife(life_ == Life::Created ? Life::Enabled : Life::Started);
        onEnable();
        return;
    case Life::Started:
        if (life_ != Life::Enabled) return;
        setLife(Life::Started);
        onStart();
        return;
    case Life::Disabled:
        stopBeingLive();
        return;
    case Life::Destroyed:
        if (life_ == Life::Destroyed) return;
        stopBeingLive();
        const Life was = life_;
        setLife(Life::Destroyed);
        if (was != Life::Pending) onDestroy();
        stopAllSequences();
        return;
    }
}

void Component::setLife(Life next) {
    // The engine counts the components waiting for their start call.
    if ((life_ == Life::Enabled) != (next == Life::Enabled))
        engine().countAwaitingStart(EngineKey{}, next == Life::Enabled ? 1 : -1);
    life_ = next;
}

void Component::stopBeingLive() {
    if (!isLive(life_)) return;
    // The state changes and the sequences stop before onDisable runs, so a sequence started from
    // that hook is refused by startSequence.
    setLife(life_ == Life::Enabled ? Life::Created : Life::Disabled);
    stopAllSequences();
    onDisable();
}

SequenceId Component::startSequence(Sequence sequence) {
    if (!isLive(life_)) {
        Log::warning("A timed sequence cannot start on a component that is not active and enabled", object_);
        return {};
    }
    return scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) { scheduler().stop(id); }
void Component::stopAllSequences() { scheduler().stopAll(*this); }
bool Component::isSequenceRunning(SequenceId id) const { return scheduler().isRunning(id); }

bool Component::handlesMessage(std::string_view name) const {
    for (const auto& [handled, handler] : messageHandlers_)
        if (handled == name) return true;
    return false;
}

// Handlers registered twice under one name both run, in the order of registration; an unknown name
// does nothing.
void Component::receiveMessage(std::string_view name) {
    for (const auto& [handled, handler] : messageHandlers_)
        if (handled == name) handler();
}

namespace detail {
Component* resolveComponent(HandleId id) {
    const Engine* engine = Engine::byId(id.engine);
    return engine ? engine->resolveComponent(id) : nullptr;
}
}  // namespace detail

}  // namespace engine
