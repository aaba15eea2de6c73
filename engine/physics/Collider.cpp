/*
 * Hands a collider to the engine's PhysicsWorld while it is enabled and takes it back on disable;
 * world_ stays null while no world holds it.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/NoWorldWarning.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>(*this)) {}

// Defaulted here, where ColliderState is complete, because the unique_ptr must be able to delete
// it.
Collider::~Collider() = default;

RigidBody* Collider::attachedRigidBody() const { return state_->attachedBody; }

void Collider::refresh() {
    if (world_) world_->refreshCollider(*this);
}

void Collider::onEnable() {
    world_ = engine().find<PhysicsWorld>();
    if (world_ == nullptr) {
        // A PhysicsWorld made later still picks this collider up, since it adopts live colliders
        // whose world_ is null.
        physics_detail::warnNoPhysicsWorld(object());
        return;
    }
    world_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace engine
