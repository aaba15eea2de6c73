#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/WorldState.h"

#include <algorithm>

namespace engine {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::Participant;
using physics_detail::toBullet;
using physics_detail::toQuat;
using physics_detail::toVec3;
using Placement = ColliderState::Placement;

namespace {

// Bodies below these speeds for two seconds fall asleep (m/s, rad/s).
constexpr float kSleepLinearSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;

btVector3 localInertia(const btCompoundShape& shape, float mass) {
    if (shape.getNumChildShapes() == 0) {
        const float sphere = 0.4f * mass * 0.25f;  // a 0.5 m sphere, for a body with no shape
        return {sphere, sphere, sphere};
    }
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

// The Bullet pose of a body whose object is at (position, rotation): Bullet
// keeps a body's origin at its centre of mass.
btTransform bodyPose(Vec3 position, Quat rotation, Vec3 centerOfMass) {
    return toBullet(position + rotation * centerOfMass, rotation);
}

// The world pose of a collider's shape.
void colliderPose(const Collider& collider, Vec3& position, Quat& rotation) {
    const Transform& t = collider.transform();
    position = collider.center == Vec3(0.0f) ? t.position() : t.transformPoint(collider.center);
    rotation = t.rotation();
}

Vec3 absolute(Vec3 v) { return glm::abs(v); }

// Standalone (static geometry or a trigger), merged into the body, or
// nothing (a static-only shape on a body).
Placement wantedPlacement(const Collider& collider, const RigidBody* body) {
    if (body == nullptr || collider.isTrigger) return Placement::Standalone;
    return collider.isStaticOnly() ? Placement::None : Placement::Merged;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), state_(std::make_unique<physics_detail::WorldState>(engine.layers())) {
    // Components that were live before the world arrived.
    for (RigidBody* body : engine.findComponents<RigidBody>())
        if (body->isActiveAndEnabled() && body->world_ == nullptr) addBody(*body);
    for (Collider* collider : engine.findComponents<Collider>())
        if (collider->isActiveAndEnabled() && collider->world_ == nullptr) addCollider(*collider);
    for (WheelCollider* wheel : engine.findComponents<WheelCollider>())
        if (wheel->isActiveAndEnabled() && wheel->world_ == nullptr) addWheel(*wheel);
}

PhysicsWorld::~PhysicsWorld() {
    // The components outlive the world only when the engine is torn down in
    // an unusual order; detach them without callbacks.
    auto& s = *state_;
    for (Collider* collider : s.colliders) {
        ColliderState& cs = ColliderState::of(*collider);
        if (cs.object) s.removeStandalone(*cs.object);
        cs.stopWatching();
        cs.object.reset();
        cs.placement = Placement::None;
        cs.attachedBody = nullptr;
        collider->world_ = nullptr;
    }
    for (RigidBody* body : s.bodies) {
        BodyState& bs = BodyState::of(*body);
        if (bs.inWorld) s.world.removeRigidBody(bs.body.get());
        bs.inWorld = false;
        bs.parts.clear();
        body->transform().setStepPoses(nullptr);
        body->world_ = nullptr;
    }
    for (WheelCollider* wheel : s.wheels) {
        wheel->world_ = nullptr;
        wheel->body_ = nullptr;
    }
}


Vec3 PhysicsWorld::gravity() const { return toVec3(state_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 acceleration) { state_->world.setGravity(toBullet(acceleration)); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           bool hitTriggers) {
    const Vec3 unit = normalized(direction);
    if (unit == Vec3(0.0f) || !(maxDistance > 0.0f)) return false;
    applyStructure();
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * std::min(maxDistance, 1.0e6f));
    return state_->castRay(from, to, mask, hitTriggers, nullptr, hit) != nullptr;
}

// --- Registration -------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& body) {
    auto& s = *state_;
    BodyState& bs = BodyState::of(body);
    body.world_ = this;
    s.bodies.push_back(&body);
    bs.participant.layer = body.object().layer();
    pushTuning(body);
    bs.knownPosition = body.transform().position();
    bs.knownRotation = body.transform().rotation();
    bs.body->setCenterOfMassTransform(bodyPose(bs.knownPosition, bs.knownRotation, bs.appliedCenterOfMass));
    bs.stepPoses.start = bs.stepPoses.end = {bs.knownPosition, bs.knownRotation};
    body.transform().setStepPoses(&bs.stepPoses);
    bs.shapeDirty = true;
    s.structureDirty = true;  // the body enters Bullet with its shape, at the next structure pass
}

void PhysicsWorld::removeBody(RigidBody& body) {
    auto& s = *state_;
    BodyState& bs = BodyState::of(body);
    if (bs.inWorld) s.world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
    bs.body->setLinearVelocity(btVector3(0, 0, 0));
    bs.body->setAngularVelocity(btVector3(0, 0, 0));
    bs.body->clearForces();
    bs.parts.clear();
    body.transform().setStepPoses(nullptr);
    std::erase(s.bodies, &body);
    // What rode on the body looks for a new place at the next structure pass.
    for (Collider* collider : s.colliders) {
        ColliderState& cs = ColliderState::of(*collider);
        if (cs.attachedBody != &body) continue;
        cs.attachedBody = nullptr;
        cs.participant.body = nullptr;
        if (cs.placement == Placement::Merged) cs.placement = Placement::None;
    }
    for (WheelCollider* wheel : s.wheels)
        if (wheel->body_ == &body) wheel->body_ = nullptr;
    body.world_ = nullptr;
    s.structureDirty = true;
    s.leave(bs.participant);  // exits last: handlers may change the world again
}

void PhysicsWorld::addCollider(Collider& collider) {
    auto& s = *state_;
    collider.world_ = this;
    ColliderState::of(collider).needsBuild = true;
    s.colliders.push_back(&collider);
    s.structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    auto& s = *state_;
    std::erase(s.colliders, &collider);
    collider.world_ = nullptr;
    unplace(collider);
    s.structureDirty = true;
}

void PhysicsWorld::refreshCollider(Collider& collider) {
    ColliderState::of(collider).needsBuild = true;
    state_->structureDirty = true;
}

void PhysicsWorld::addWheel(WheelCollider& wheel) {
    wheel.world_ = this;
    state_->wheels.push_back(&wheel);
    state_->structureDirty = true;
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    std::erase(state_->wheels, &wheel);
    wheel.world_ = nullptr;
    wheel.body_ = nullptr;
    state_->structureDirty = true;
}

// --- Structure ----------------------------------------------------------------

RigidBody* PhysicsWorld::nearestBody(const SceneObject& object) const {
    for (const SceneObject* o = &object; o != nullptr; o = o->transform().parent())
        for (RigidBody* body : o->getComponents<RigidBody>())
            if (body->world_ == this) return body;
    return nullptr;
}

void PhysicsWorld::applyStructure() {
    auto& s = *state_;
    if (!s.structureDirty || inStructurePass_) return;
    inStructurePass_ = true;
    s.structureDirty = false;

    const std::vector<Collider*> colliders = s.colliders;  // exits below may change the list
    for (Collider* collider : colliders) {
        if (collider->world_ != this) continue;
        ColliderState& cs = ColliderState::of(*collider);
        RigidBody* body = nearestBody(collider->object());
        if (!cs.needsBuild && cs.placement == wantedPlacement(*collider, body) && cs.attachedBody == body) continue;

        unplace(*collider);  // first: nothing in Bullet points at the old shape after this
        if (cs.needsBuild) {
            cs.shape = collider->createShape(absolute(collider->transform().lossyScale()));
            cs.needsBuild = false;
        }
        if (!cs.shape || collider->world_ != this) continue;  // no shape (logged), or gone meanwhile
        body = nearestBody(collider->object());  // exit callbacks in unplace may have removed it
        switch (wantedPlacement(*collider, body)) {
            case Placement::Merged:
                cs.placement = Placement::Merged;
                cs.attachedBody = body;
                BodyState::of(*body).shapeDirty = true;
                break;
            case Placement::Standalone: placeStandalone(*collider, body); break;
            case Placement::None:
                Log::error("A mesh collider can only be static geometry; it does not collide as part of a body",
                           &collider->object());
                break;
        }
    }

    for (RigidBody* body : std::vector<RigidBody*>(s.bodies))
        if (body->world_ == this && BodyState::of(*body).shapeDirty) rebuildBody(*body);

    for (RigidBody* body : s.bodies) BodyState::of(*body).wheelCount = 0;
    for (WheelCollider* wheel : s.wheels) {
        wheel->body_ = nearestBody(wheel->object());
        if (wheel->body_) ++BodyState::of(*wheel->body_).wheelCount;
    }
    inStructurePass_ = false;
    // Callbacks during the pass may have changed the structure again.
    if (s.structureDirty) applyStructure();
}

void PhysicsWorld::unplace(Collider& collider) {
    auto& s = *state_;
    ColliderState& cs = ColliderState::of(collider);
    const Placement was = std::exchange(cs.placement, Placement::None);
    RigidBody* body = std::exchange(cs.attachedBody, nullptr);
    if (was == Placement::Merged && body != nullptr && body->world_ == this) {
        // At once: the body's compound must not keep pointing at this shape.
        rebuildBody(*body);
    } else if (was == Placement::Standalone && cs.object) {
        cs.stopWatching();
        s.removeStandalone(*cs.object);
        const auto object = std::move(cs.object);
        cs.participant.body = nullptr;
        s.leave(cs.participant);
    }
}

void PhysicsWorld::placeStandalone(Collider& collider, RigidBody* ridesOn) {
    auto& s = *state_;
    ColliderState& cs = ColliderState::of(collider);
    Participant& p = cs.participant;
    p.layer = collider.object().layer();
    p.body = ridesOn;
    Vec3 position;
    Quat rotation;
    colliderPose(collider, position, rotation);
    const btTransform pose = toBullet(position, rotation);
    if (collider.isTrigger) {
        p.kind = Participant::Kind::Trigger;
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&cs.shape->shape());
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (ridesOn) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object->setActivationState(ISLAND_SLEEPING);
        }
        object->setCollisionFlags(flags);
        cs.object = std::move(object);
    } else {
        p.kind = Participant::Kind::Static;
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &cs.shape->shape());
        info.m_startWorldTransform = pose;
        info.m_friction = collider.friction;
        info.m_restitution = collider.bounciness;
        // Asleep, as static triggers are, and outside Bullet's per-step
        // passes (WorldState::addStandalone): its bounds are refreshed by
        // hand when it is moved. A static object is never woken, and pairs
        // with a waking body collide.
        cs.object = std::make_unique<btRigidBody>(info);
    }
    s.addStandalone(*cs.object);
    cs.object->setUserPointer(&p);
    p.object = cs.object.get();
    cs.placement = Placement::Standalone;
    cs.attachedBody = ridesOn;
    cs.startWatching(s);  // from now on placed again only when its object is set
    s.enter(p);
}

void PhysicsWorld::rebuildBody(RigidBody& body) {
    auto& s = *state_;
    BodyState& bs = BodyState::of(body);
    const Vec3 bodyPosition = body.transform().position();
    const Quat bodyRotation = body.transform().rotation();
    const Quat toBodyFrame = glm::inverse(bodyRotation);
    const Vec3 centerOfMass = body.centerOfMass;

    auto compound = std::make_unique<btCompoundShape>();
    bs.parts.clear();
    for (Collider* collider : s.colliders) {
        ColliderState& cs = ColliderState::of(*collider);
        if (cs.placement != Placement::Merged || cs.attachedBody != &body || !cs.shape) continue;
        Vec3 position;
        Quat rotation;
        colliderPose(*collider, position, rotation);
        const Vec3 local = toBodyFrame * (position - bodyPosition) - centerOfMass;
        compound->addChildShape(toBullet(local, glm::normalize(toBodyFrame * rotation)), &cs.shape->shape());
        bs.parts.push_back(collider);
    }

    if (bs.inWorld) s.world.removeRigidBody(bs.body.get());
    bs.body->setCollisionShape(compound.get());
    bs.compound = std::move(compound);
    bs.appliedCenterOfMass = centerOfMass;
    bs.appliedMass = -1.0f;  // inertia follows the new shape
    pushTuning(body);
    if (!bs.parts.empty()) {
        bs.body->setFriction(bs.parts.front()->friction);
        bs.body->setRestitution(bs.parts.front()->bounciness);
    }
    const btVector3 velocity = bs.body->getLinearVelocity();
    const btVector3 angular = bs.body->getAngularVelocity();
    bs.body->setCenterOfMassTransform(bodyPose(bodyPosition, bodyRotation, centerOfMass));
    bs.body->setLinearVelocity(velocity);
    bs.body->setAngularVelocity(angular);
    bs.knownPosition = bodyPosition;
    bs.knownRotation = bodyRotation;
    s.world.addRigidBody(bs.body.get());
    bs.inWorld = true;
    bs.shapeDirty = false;
    if (!bs.participant.inWorld()) s.enter(bs.participant);
}

void PhysicsWorld::pushTuning(RigidBody& body) {
    auto& s = *state_;
    BodyState& bs = BodyState::of(body);
    btRigidBody& rigid = *bs.body;

    if (body.centerOfMass != bs.appliedCenterOfMass && !bs.shapeDirty) {
        bs.shapeDirty = true;
        s.structureDirty = true;
    }
    const float mass = std::max(body.mass, 0.001f);
    if (body.isKinematic != bs.appliedKinematic || mass != bs.appliedMass) {
        const bool reenter = bs.inWorld && body.isKinematic != bs.appliedKinematic;
        if (reenter) s.world.removeRigidBody(&rigid);
        if (body.isKinematic) {
            rigid.setMassProps(0.0f, btVector3(0, 0, 0));
            rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.setMassProps(mass, localInertia(*bs.compound, mass));
            if (bs.appliedKinematic) rigid.forceActivationState(ACTIVE_TAG);
        }
        rigid.updateInertiaTensor();
        rigid.setDamping(0.0f, 0.0f);  // drag is applied by the world, see simulate()
        rigid.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        bs.appliedKinematic = body.isKinematic;
        bs.appliedMass = mass;
        if (reenter) s.world.addRigidBody(&rigid);
    }
    if (body.useGravity != bs.appliedGravity) {
        if (body.useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(s.world.getGravity());
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0, 0, 0));
        }
        bs.appliedGravity = body.useGravity;
    }
}

// --- The step -----------------------------------------------------------------

void PhysicsWorld::syncBeforeStep() {
    auto& s = *state_;
    for (RigidBody* body : s.bodies) {
        BodyState& bs = BodyState::of(*body);
        if (!bs.inWorld) continue;
        btRigidBody& rigid = *bs.body;
        if (body->object().layer() != bs.participant.layer) {
            // Pairs are filtered when they form: re-enter to filter again.
            bs.participant.layer = body->object().layer();
            s.world.removeRigidBody(&rigid);
            s.world.addRigidBody(&rigid);
        }
        const Vec3 position = body->transform().position();
        const Quat rotation = body->transform().rotation();
        if (bs.appliedKinematic) {
            // Bullet derives the kinematic velocity from the previous pose.
            rigid.setWorldTransform(bodyPose(position, rotation, bs.appliedCenterOfMass));
            // Moved by a physics-step hook: drawn going from the last step's
            // place to this one (moves outside the steps snap, afterLateFrame).
            bs.stepPoses.start = bs.stepPoses.end;
            bs.stepPoses.end = {position, rotation};
        } else {
            if (position != bs.knownPosition || rotation != bs.knownRotation) {
                rigid.setCenterOfMassTransform(bodyPose(position, rotation, bs.appliedCenterOfMass));
                rigid.activate(true);
                bs.knownPosition = position;
                bs.knownRotation = rotation;
            }
            // A teleported body starts its drawn blend where game code put it.
            bs.stepPoses.start = bs.stepPoses.end = {position, rotation};
        }
        bs.stepStartVelocity = toVec3(rigid.getLinearVelocity());
        bs.stepStartAngularVelocity = toVec3(rigid.getAngularVelocity());
        bs.stepStartCenter = toVec3(rigid.getCenterOfMassPosition());
    }
    // Only what was set since the last step: static geometry costs nothing
    // until something moves it.
    for (Collider* collider : s.changedColliders) {
        ColliderState& cs = ColliderState::of(*collider);
        cs.listedAsChanged = false;
        btCollisionObject& object = *cs.object;
        if (collider->object().layer() != cs.participant.layer) {
            cs.participant.layer = collider->object().layer();
            s.removeStandalone(object);
            s.addStandalone(object);
        }
        Vec3 position;
        Quat rotation;
        colliderPose(*collider, position, rotation);
        object.setWorldTransform(toBullet(position, rotation));
        if (!object.isActive()) s.refreshStaticBounds(object);  // static: Bullet does not refresh it
    }
    s.changedColliders.clear();
}

void PhysicsWorld::writeBackAfterStep(float stepSeconds) {
    auto& s = *state_;
    for (RigidBody* body : s.bodies) {
        BodyState& bs = BodyState::of(*body);
        if (!bs.inWorld) continue;
        btRigidBody& rigid = *bs.body;
        if (bs.appliedKinematic) {
            bs.stepStartVelocity = toVec3(rigid.getLinearVelocity());
            bs.stepStartAngularVelocity = toVec3(rigid.getAngularVelocity());
            continue;
        }
        if (!rigid.isActive()) continue;
        // Drag as a per-step factor: v / (1 + drag * dt), stable for any drag.
        rigid.setLinearVelocity(rigid.getLinearVelocity() / (1.0f + std::max(0.0f, body->drag) * stepSeconds));
        rigid.setAngularVelocity(rigid.getAngularVelocity() /
                                 (1.0f + std::max(0.0f, body->angularDrag) * stepSeconds));
        const btTransform& pose = rigid.getCenterOfMassTransform();
        const Quat rotation = toQuat(pose.getRotation());
        const Vec3 position = toVec3(pose.getOrigin()) - rotation * bs.appliedCenterOfMass;
        Transform& t = body->transform();
        t.setPositionAndRotation(position, rotation);
        // Read back: a parented object stores its pose locally, with rounding.
        bs.knownPosition = t.position();
        bs.knownRotation = t.rotation();
        bs.stepPoses.end = {bs.knownPosition, bs.knownRotation};
    }
}

void PhysicsWorld::simulate(float stepSeconds) {
    auto& s = *state_;
    for (RigidBody* body : s.bodies) pushTuning(*body);
    applyStructure();
    syncBeforeStep();
    // The wheels' rays first, then one broadphase query per body for what
    // they can hit: four rays of a car share one walk of the trees and one
    // pass of the filters.
    for (RigidBody* body : s.bodies) BodyState::of(*body).hasWheelRays = false;
    for (WheelCollider* wheel : s.wheels)
        if (wheel->body_ != nullptr && BodyState::of(*wheel->body_).inWorld) wheel->aimGroundRay(*wheel->body_);
    for (RigidBody* body : s.bodies) {
        BodyState& bs = BodyState::of(*body);
        if (!bs.hasWheelRays) continue;
        // The wheels hit what their body's layer collides with, never the body itself.
        bs.wheelGroundMask = engine_.layers().collisionMask(body->object().layer());
        s.gatherRayCandidates(bs.wheelRaysMin, bs.wheelRaysMax, bs.wheelGroundMask, false, bs.body.get(),
                              bs.wheelGround);
    }
    // Every ray before any push: the rays' set-ups (a square root and
    // divisions each) overlap instead of waiting on one another.
    for (WheelCollider* wheel : s.wheels)
        if (wheel->body_ != nullptr && BodyState::of(*wheel->body_).inWorld) wheel->castGroundRay(*wheel->body_);
    for (WheelCollider* wheel : s.wheels) {
        if (wheel->body_ != nullptr && BodyState::of(*wheel->body_).inWorld) {
            wheel->simulateStep(stepSeconds, *wheel->body_, BodyState::of(*wheel->body_).wheelCount);
        } else {
            wheel->setAirborne();
        }
    }
    s.world.stepSimulation(stepSeconds, 0, stepSeconds);
    writeBackAfterStep(stepSeconds);
    s.contacts.gather(s.dispatcher);
    ++stepCount_;
}

void PhysicsWorld::deliverContacts() { state_->contacts.deliver(); }

void PhysicsWorld::afterLateFrame() {
    // A kinematic body placed by frame code snaps there for drawing and its
    // next step's blend starts there, not at its last step's place. The field,
    // not the applied state: a body made kinematic and placed in the same
    // frame (a replay starting) snaps too.
    for (RigidBody* body : state_->bodies) {
        BodyState& bs = BodyState::of(*body);
        if (!bs.inWorld || !body->isKinematic) continue;
        const Pose now{body->transform().position(), body->transform().rotation()};
        if (now.position != bs.stepPoses.end.position || now.rotation != bs.stepPoses.end.rotation)
            bs.stepPoses.start = bs.stepPoses.end = now;
    }
}

}  // namespace engine
