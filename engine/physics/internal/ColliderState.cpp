/*
 * Queues a standalone collider in its world's changed list when its watched transform reports a
 * change.
 */
#include "engine/physics/internal/ColliderState.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/WorldState.h"

#include <algorithm>

namespace engine::physics_detail {

ColliderState::~ColliderState() = default;

ColliderState& ColliderState::of(const Collider& collider) { return *collider.state_; }

void ColliderState::watchedObjectChanged() {
    // Three changes before the list is taken still leave one entry.
    if (watchingFor == nullptr || listedAsChanged) return;
    listedAsChanged = true;
    watchingFor->changedColliders.push_back(&owner);
}

void ColliderState::startWatching(WorldState& world) {
    // Withdraws from any earlier world first, so its list keeps no entry for this collider.
    stopWatching();
    watchingFor = &world;
    owner.transform().watch(*this);
}

void ColliderState::stopWatching() {
    if (watchingFor == nullptr) return;
    owner.transform().unwatch(*this);
    // Must come before watchingFor is cleared, the only way to the list.
    if (listedAsChanged) std::erase(watchingFor->changedColliders, &owner);
    listedAsChanged = false;
    watchingFor = nullptr;
}

}  // namespace engine::physics_detail
