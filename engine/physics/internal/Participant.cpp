/*
 * Resolves a participant to its scene object and collider, choosing the body or collider pointer
 * by kind.
 */
#include "engine/physics/internal/Participant.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodyState.h"

namespace engine::physics_detail {

// A trigger riding on a body still answers with its collider's object, not the body's.
SceneObject& Participant::owner() const {
    return kind == Kind::Body ? body->object() : collider->object();
}

Collider* Participant::colliderAt(int childIndex) const {
    if (kind != Kind::Body) return collider;
    // Parts must stay in compound child order; -1, passed for a non-compound shape, gives null.
    const auto& parts = BodyState::of(*body).parts;
    return childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size()
               ? parts[static_cast<std::size_t>(childIndex)]
               : nullptr;
}

}  // namespace engine::physics_detail
