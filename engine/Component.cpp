#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
SequenceScheduler& Component::scheduler() const { return engine().scheduler(); }

void Component::setEnabled(bool enabled) { engine().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return live_; }

SequenceId Component::startSequence(Sequence sequence) {
    if (!live_) {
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
