#pragma once
// Everything Bullet behind PhysicsWorld: the dynamics world, the lists of
// components in it, the contact tracker and the ray cast used by the world's
// raycast and by the wheels.

#include "engine/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/Participant.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

// Broadphase pairs: the layer matrix, at least one moving side, no two
// triggers, and no trigger against the body it rides on.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Layers& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const Layers& layers_;  // the world's engine's matrix
};

class WorldState {
public:
    explicit WorldState(const Layers& layers);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    // In the order they were enabled.
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    bool structureDirty = false;

    ContactTracker contacts;

    // Gives the participant its entry order; removal ends its contacts.
    void enter(Participant& participant);
    void leave(Participant& participant);

    // The closest hit from `from` to `to`. ignore (may be null) is skipped.
    // On a hit, fills hit (distance measured from `from`) and returns the
    // participant hit.
    const Participant* castRay(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
                               const btCollisionObject* ignore, RaycastHit& hit);

private:
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine::physics_detail
