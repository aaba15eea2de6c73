#pragma once
// Everything Bullet behind PhysicsWorld: the dynamics world, the lists of
// components in it, the contact tracker and the ray cast used by the world's
// raycast and by the wheels.

#include "engine/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/Participant.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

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

class GroundTriangles;

class WorldState {
public:
    explicit WorldState(const Layers& layers);

    // Bullet's pools, sized for our scenes: a few hundred touching pairs at
    // most. Bullet builds each pool's free list at once, so every slot is
    // resident from the start (its default, 4096 of each, is some 4.4 MB);
    // past the pool it allocates from the heap, with the same results.
    static btDefaultCollisionConstructionInfo poolSizes();
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    // In the order they were enabled.
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    bool structureDirty = false;
    // Standalone colliders whose object's placement or layer was set since
    // the last step (ColliderState::watchedObjectChanged); the others are
    // not looked at.
    std::vector<Collider*> changedColliders;

    ContactTracker contacts;

    // A standalone collider's object (static geometry or a trigger) in and
    // out of the world. A static one enters the broadphase only, not the
    // world's list of objects: Bullet walks that list several times a step
    // (bounds, islands, kinematic state) and a static object only ever
    // answers "asleep, in no island" there. It pairs and is hit by rays as
    // before, and a moved one has its bounds refreshed by
    // refreshStaticBounds. A trigger riding on a body is kinematic and joins
    // the list.
    void addStandalone(btCollisionObject& object);
    void removeStandalone(btCollisionObject& object);
    void refreshStaticBounds(btCollisionObject& object);

    // Gives the participant its entry order; removal ends its contacts.
    void enter(Participant& participant);
    void leave(Participant& participant);

    // The closest hit from `from` to `to`. ignore (may be null) is skipped.
    // On a hit, fills hit (distance measured from `from`) and returns the
    // participant hit.
    const Participant* castRay(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
                               const btCollisionObject* ignore, RaycastHit& hit);
    // The same ray tested against `candidates` only, without walking the
    // broadphase: the same hit as castRay whenever every object whose bounds
    // the ray crosses is among them (gatherRayCandidates over a box
    // holding the ray, with the same filters). Equally close hits on two objects may resolve the other way.
    // With `near` (a wheel's own), triangle meshes are tested through the
    // triangles it keeps near the ray, with the same hit.
    const Participant* castRayAmong(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                                    const btVector3& to, LayerMask mask, bool hitTriggers,
                                    const btCollisionObject* ignore, RaycastHit& hit,
                                    GroundTriangles* near = nullptr);
    // Replaces out with the objects whose broadphase bounds overlap the box
    // and that a ray with this mask, trigger choice and ignored object may
    // hit: the filters run once here rather than once per ray.
    void gatherRayCandidates(const btVector3& boxMin, const btVector3& boxMax, LayerMask mask, bool hitTriggers,
                             const btCollisionObject* ignore, std::vector<const btCollisionObject*>& out);

private:
    std::uint64_t nextOrder_ = 1;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;  // castRay's walk of the broadphase trees
};

}  // namespace engine::physics_detail
