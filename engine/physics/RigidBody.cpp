/*
 * Passes velocities, forces, torques and sleep requests to the Bullet body held in state_.
 * Enabling looks up the PhysicsWorld and registers the body there; the force and torque methods
 * drop their input while state_->inWorld is false or the body is kinematic. Modes that ignore mass
 * are scaled by appliedMass or the inertia where needed, so that Bullet's own division cancels
 * out. Stepping and writing poses back are left to the world.
 */
#include "engine/physics/RigidBody.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/NoWorldWarning.h"

namespace engine {

using physics_detail::toBullet;
using physics_detail::toVec3;

namespace {

// inertia * v in the world frame, for torques given as accelerations.
btVector3 timesInertia(const btRigidBody& body, const btVector3& v) {
    // Rotates v into the body's own axes, where the inertia is diagonal, multiplies there and
    // rotates back. Bullet stores the inverse, so each axis divides: 3 over an inverse of 0.5
    // gives 6. An axis with a zero inverse cannot be turned and yields 0 instead of a division by
    // zero.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    const btVector3 local = basis.transpose() * v;
    const auto scale = [](btScalar inv, btScalar x) { return inv > 0.0f ? x / inv : 0.0f; };
    return basis * btVector3(scale(inverse.x(), local.x()), scale(inverse.y(), local.y()),
                             scale(inverse.z(), local.z()));
}

}  // namespace

RigidBody::RigidBody() : state_(std::make_unique<physics_detail::BodyState>(*this)) {}

RigidBody::~RigidBody() = default;

void RigidBody::describe(TypeBuilder<RigidBody>& type) {
    type.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("centerOfMass", &RigidBody::centerOfMass);
}

Vec3 RigidBody::velocity() const { return toVec3(state_->body->getLinearVelocity()); }

void RigidBody::setVelocity(Vec3 metresPerSecond) {
    state_->body->setLinearVelocity(toBullet(metresPerSecond));
    // Setting zero must not wake a sleeping body.
    if (metresPerSecond != Vec3(0.0f)) state_->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return toVec3(state_->body->getAngularVelocity()); }

void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
    state_->body->setAngularVelocity(toBullet(radiansPerSecond));
    if (radiansPerSecond != Vec3(0.0f)) state_->body->activate(true);
}

Vec3 RigidBody::worldCenterOfMass() const {
    // In the world Bullet's pose counts, so a transform just set by game code shows here only once
    // a step has taken it over. Otherwise the offset is rotated into place from the object,
    // without its scale.
    if (state_->inWorld) return toVec3(state_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    const btRigidBody& body = *state_->body;
    // Linear velocity plus spin crossed with the arm: a spin of (0, 2, 0) and an arm of (1, 0, 0)
    // add (0, 0, -2).
    return toVec3(body.getVelocityInLocalPoint(toBullet(worldPoint - worldCenterOfMass())));
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    btRigidBody& body = *state_->body;
    if (!state_->inWorld || isKinematic) return;
    body.activate(true);
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Bullet divides by the mass again: 3 m/s^2 on an appliedMass of 4 goes in as 12 N.
        case ForceMode::Acceleration: body.applyCentralForce(f * state_->appliedMass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
    }
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody& body = *state_->body;
    if (!state_->inWorld || isKinematic) return;
    body.activate(true);
    const btVector3 arm = toBullet(worldPoint) - body.getCenterOfMassPosition();
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * state_->appliedMass, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        // An impulse, unlike in addForce, because a push off the centre has to turn the body as
        // well.
        case ForceMode::VelocityChange: body.applyImpulse(f * state_->appliedMass, arm); break;
    }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    btRigidBody& body = *state_->body;
    if (!state_->inWorld || isKinematic) return;
    body.activate(true);
    const btVector3 t = toBullet(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: body.applyTorque(timesInertia(body, t)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t); break;
    }
}

void RigidBody::sleep() {
    btRigidBody& body = *state_->body;
    if (isKinematic) return;
    // Velocities and pending forces go first, so a later wake-up starts from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (!isKinematic) state_->body->activate(true);
}

// A body that Bullet merely marks as wanting to sleep still counts as awake.
bool RigidBody::isSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::onEnable() {
    world_ = engine().find<PhysicsWorld>();
    // world_ is then null, so onDisable has nothing to remove.
    if (world_ == nullptr) {
        physics_detail::warnNoPhysicsWorld(object());
        return;
    }
    world_->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

}  // namespace engine
