#pragma once
// The look-up behind a scene manager's Instance() accessor: the scenes' one
// T, found by type on first use and cached. The cache is a generation-checked
// handle, so once the cached component is destroyed (with its scene) or marked
// for destruction, the next call looks again; so does a call for another
// engine (a nested one in a test). While none exists every call looks again,
// and finds one as soon as a scene brings it.
//
//     static inline engine::SceneInstance<TX_GameplayManager> instance;
//     TX_GameplayManager* TX_GameplayManager::Instance() { return instance.find(engine::Engine::current()); }

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <string>
#include <string_view>

namespace engine {

template <class T>
class SceneInstance {
public:
    // The cached T, or else the first active T in the engine's scenes; null
    // when there is none, or no engine.
    [[nodiscard]] T* find(const Engine* engine) {
        if (T* live = cachedLive(); live != nullptr && &live->engine() == engine) return live;
        cached_ = engine != nullptr ? engine->findComponent<T>() : nullptr;
        return cached_.get();
    }

    // As find, but when the scenes hold none, a new object named objectName
    // with a T is created in the active scene. The name is a view, so that a
    // call that finds one (every frame, for some) builds no string.
    T& findOrCreate(Engine& engine, std::string_view objectName) {
        if (T* found = find(&engine)) return *found;
        T& created = engine.createObject(std::string(objectName)).addComponent<T>();
        cached_ = &created;
        return created;
    }

private:
    T* cachedLive() const {
        T* cached = cached_.get();
        return cached != nullptr && !cached->isDestroyed() ? cached : nullptr;
    }

    Ref<T> cached_;
};

}  // namespace engine
