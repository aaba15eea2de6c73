/*
 * Listens to the static countdown event while enabled and, when it is raised, instantiates a row
 * of copies along the object's forward axis.
 */
#include "app/sample/SampleSpawner.h"

#include "app/sample/SampleCountdown.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <cstdio>

namespace sample {

void SampleSpawner::onEnable() {
    countdownFinished_ = engine::EventSubscription(SampleCountdown::finished(), [this] { spawnRow(); });
}

// The event is static and can outlive this component, while the handler captures `this`, so the
// subscription must end here.
void SampleSpawner::onDisable() { countdownFinished_.reset(); }

void SampleSpawner::spawnRow() {
    if (prefab == nullptr) {
        engine::Log::warning("SampleSpawner has no prefab to spawn", &object());
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The i + 1 keeps the object's own place free: a spacing of 2.5 puts copies at 2.5, 5 and
        // 7.5 m.
        const engine::Vec3 position = transform().position() + transform().forward() * (spacing * static_cast<float>(i + 1));
        engine::SceneObject* copy = engine().instantiate(*prefab, position, transform().rotation());
        if (copy == nullptr) return;
        char where[64];
        std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", position.x, position.y, position.z);
        engine::Log::info("Spawned " + copy->name() + " at " + where, &object());
    }
}

}  // namespace sample
