/*
 * Creates the Bullet body behind a RigidBody and works out point velocities from the values saved
 * at the step's start.
 */
#include "engine/physics/internal/BodyState.h"

#include "engine/physics/RigidBody.h"

namespace engine::physics_detail {

BodyState::BodyState(RigidBody& owner) : owner(owner), compound(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    participant.kind = Participant::Kind::Body;
    participant.body = &owner;
    participant.object = body.get();
    // Leads from a Bullet object back to this member, so the state must keep its address.
    body->setUserPointer(&participant);
}

BodyState::~BodyState() = default;

BodyState& BodyState::of(const RigidBody& body) { return *body.state_; }

Vec3 BodyState::stepStartPointVelocity(Vec3 point) const {
    // Spin (0, 2, 0) one metre along x adds (0, 0, -2).
    return stepStartVelocity + glm::cross(stepStartAngularVelocity, point - stepStartCenter);
}

}  // namespace engine::physics_detail
