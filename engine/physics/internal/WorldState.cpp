#include "engine/physics/internal/WorldState.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/GroundTriangles.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

const Participant* participantOfProxy(const btBroadphaseProxy* proxy) {
    return participantOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The participant of an object that a ray with this mask may hit, or null:
// a body is kept whatever its layer, since its merged colliders are tested
// by their own layers.
const Participant* rayCandidate(const btCollisionObject* object, LayerMask mask, bool hitTriggers,
                                const btCollisionObject* ignore) {
    if (object == ignore) return nullptr;
    const Participant* p = participantOf(object);
    if (p == nullptr || !p->inWorld()) return nullptr;
    if (p->kind == Participant::Kind::Trigger && !hitTriggers) return nullptr;
    if (p->kind != Participant::Kind::Body && !mask.contains(p->layer)) return nullptr;
    return p;
}

// The closest hit among colliders in the mask, gathered straight from the
// broadphase. Boxes (also inside a body's compound) are intersected exactly
// here; a wheel's ray tests triangle meshes on the triangles it keeps near
// it (GroundTriangles); other shapes go through Bullet's single-object ray
// test. A body's
// merged colliders are tested by their own layers.
class ClosestRay : public btBroadphaseRayCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
               const btCollisionObject* ignore, GroundTriangles* near = nullptr)
        : from_(from), to_(to), mask_(mask), hitTriggers_(hitTriggers), ignore_(ignore), near_(near) {
        const btVector3 delta = to - from;
        length_ = delta.length();
        direction_ = delta / length_;
        // Long enough for the safe normalisation to be this division.
        normalisesSafely_ = delta.length2() >= SIMD_EPSILON * SIMD_EPSILON;
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction_[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction_[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length_;
        closest_ = length_;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Participant* p = rayCandidate(object, mask_, hitTriggers_, ignore_);
        if (p == nullptr) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                testShape(*object, *p, *compound->getChildShape(i),
                          object->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            testShape(*object, *p, *shape, object->getWorldTransform(), -1);
        }
        m_lambda_max = closest_;
        return true;
    }

    bool hasHit() const { return participant != nullptr; }

    // What the broadphase's walk does at a leaf: the ray against the
    // object's bounds over its whole length, then process().
    void processIfCrossed(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (proxy == nullptr) return;
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0.0f;
        if (btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, length_)) process(proxy);
    }

    const Participant* participant = nullptr;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    float distance() const { return closest_; }
    btVector3 point() const { return from_ + direction_ * closest_; }

private:
    void testShape(const btCollisionObject& object, const Participant& p, const btCollisionShape& shape,
                   const btTransform& pose, int childIndex) {
        Collider* c = p.colliderAt(childIndex);
        if (c == nullptr || !mask_.contains(c->object().layer())) return;
        float distance = 0.0f;
        btVector3 hitNormal;
        const bool hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                             ? rayBox(static_cast<const btBoxShape&>(shape), pose, distance, hitNormal)
                             : rayAny(object, p, shape, pose, distance, hitNormal);
        if (!hit || distance >= closest_) return;
        closest_ = distance;
        normal = hitNormal;
        participant = &p;
        collider = c;
    }

    // Slab test in the box's frame; a ray starting inside the box misses it.
    bool rayBox(const btBoxShape& box, const btTransform& pose, float& distance, btVector3& hitNormal) const {
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btTransform inverse = pose.inverse();
        const btVector3 origin = inverse * from_;
        const btVector3 dir = inverse.getBasis() * direction_;
        float enter = 0.0f;
        float leave = closest_;
        int enterAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(dir[axis]) < 1e-12f) {
                if (std::abs(origin[axis]) > half[axis]) return false;
                continue;
            }
            float t0 = (-half[axis] - origin[axis]) / dir[axis];
            float t1 = (half[axis] - origin[axis]) / dir[axis];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                enterAxis = axis;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (enterAxis < 0) return false;  // started inside
        btVector3 local(0, 0, 0);
        local[enterAxis] = dir[enterAxis] > 0.0f ? -1.0f : 1.0f;
        distance = enter;
        hitNormal = pose.getBasis() * local;
        return true;
    }

    bool rayAny(const btCollisionObject& object, const Participant& p, const btCollisionShape& shape,
                const btTransform& pose, float& distance, btVector3& hitNormal) const {
        if (near_ != nullptr && shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // What Bullet's single-object test does with a mesh, on the
            // triangles kept near the ray.
            const btTransform toMesh = pose.inverse();
            const btVector3 meshFrom = toMesh * from_;
            const btVector3 meshTo = toMesh * to_;
            float fraction = closest_ / length_;
            btVector3 meshNormal;
            bool hit = false;
            if (near_->cast(p, static_cast<const btBvhTriangleMeshShape&>(shape), meshFrom, meshTo,
                            directionInMesh(pose, meshFrom, meshTo), fraction, meshNormal, hit)) {
                if (!hit) return false;
                distance = fraction * length_;
                hitNormal = (pose.getBasis() * meshNormal).normalized();
                return true;
            }
        }
        btCollisionWorld::ClosestRayResultCallback single(from_, to_);
        single.m_closestHitFraction = closest_ / length_;
        btTransform fromPose = btTransform::getIdentity();
        btTransform toPose = btTransform::getIdentity();
        fromPose.setOrigin(from_);
        toPose.setOrigin(to_);
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(&object), &shape, pose,
                                        single);
        if (!single.hasHit()) return false;
        distance = single.m_closestHitFraction * length_;
        hitNormal = single.m_hitNormalWorld.normalized();
        return true;
    }

    // The mesh test's set-up of the ray in the mesh's frame. A mesh placed
    // at the world's origin unturned (as a track's ground usually is) has
    // the ray's own ends there, so its set-up is this ray's, already made.
    RayDirection directionInMesh(const btTransform& pose, const btVector3& meshFrom, const btVector3& meshTo) const {
        if (!normalisesSafely_ || !(pose == btTransform::getIdentity())) return RayDirection::between(meshFrom, meshTo);
        RayDirection along;
        along.unit = direction_;
        along.inverse = m_rayDirectionInverse;
        for (int axis = 0; axis < 3; ++axis) along.sign[axis] = m_signs[axis];
        return along;
    }

    btVector3 from_;
    btVector3 to_;
    btVector3 direction_;
    bool normalisesSafely_ = true;
    float length_ = 0.0f;
    float closest_ = 0.0f;
    LayerMask mask_;
    bool hitTriggers_;
    const btCollisionObject* ignore_;
    GroundTriangles* near_;
};

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Participant* a = participantOfProxy(proxy0);
    const Participant* b = participantOfProxy(proxy1);
    if (a == nullptr || b == nullptr) return false;
    if (!a->moving() && !b->moving()) return false;
    if (a->kind == Participant::Kind::Trigger && b->kind == Participant::Kind::Trigger) return false;
    if (a->body != nullptr && a->body == b->body) return false;  // a trigger and the body it rides on
    return layers_.collides(a->layer, b->layer);
}

btDefaultCollisionConstructionInfo WorldState::poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;   // contact manifolds, about 880 bytes each
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;   // pair algorithms, about 190 bytes each
    return info;
}

WorldState::WorldState(const Layers& layers) : filter(layers) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static geometry keeps its bounds until it is moved (done by hand then).
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

void WorldState::addStandalone(btCollisionObject& object) {
    if (!object.isStaticObject()) {
        world.addCollisionObject(&object);
        return;
    }
    // What Bullet's island pass would write into a static object every step.
    object.setIslandTag(-1);
    object.setCompanionId(-2);
    object.setActivationState(ISLAND_SLEEPING);
    // The filter groups the world gives static objects; the pair filter
    // decides pairs all the same.
    btVector3 boundsMin;
    btVector3 boundsMax;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), boundsMin, boundsMax);
    object.setBroadphaseHandle(broadphase.createProxy(
        boundsMin, boundsMax, object.getCollisionShape()->getShapeType(), &object, btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher));
}

void WorldState::removeStandalone(btCollisionObject& object) {
    if (!object.isStaticObject()) {
        world.removeCollisionObject(&object);
        return;
    }
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void WorldState::refreshStaticBounds(btCollisionObject& object) { world.updateSingleAabb(&object); }

void WorldState::enter(Participant& participant) {
    participant.order = nextOrder_++;
    ++participant.epoch;
}

void WorldState::leave(Participant& participant) {
    if (!participant.inWorld()) return;
    participant.order = 0;
    ++participant.epoch;
    contacts.removeParticipant(participant);
}

namespace {

// Fills hit from the ray's closest hit; the participant hit, or null.
const Participant* reportClosest(const ClosestRay& ray, RaycastHit& hit) {
    if (!ray.hasHit()) return nullptr;
    hit.point = toVec3(ray.point());
    hit.normal = normalized(toVec3(ray.normal));
    hit.distance = ray.distance();
    hit.collider = ray.collider;
    hit.rigidBody = ray.participant->kind == Participant::Kind::Body ? ray.participant->body : nullptr;
    return ray.participant;
}

// What the broadphase hands a ray callback at each leaf the ray crosses.
class RayLeaves : public btDbvt::ICollide {
public:
    explicit RayLeaves(ClosestRay& ray) : ray_(ray) {}
    void Process(const btDbvtNode* leaf) override { ray_.process(static_cast<const btBroadphaseProxy*>(leaf->data)); }

private:
    ClosestRay& ray_;
};

class GatherRayCandidates : public btBroadphaseAabbCallback {
public:
    GatherRayCandidates(LayerMask mask, bool hitTriggers, const btCollisionObject* ignore,
                        std::vector<const btCollisionObject*>& out)
        : mask_(mask), hitTriggers_(hitTriggers), ignore_(ignore), out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (rayCandidate(object, mask_, hitTriggers_, ignore_) != nullptr) out_.push_back(object);
        return true;
    }

private:
    LayerMask mask_;
    bool hitTriggers_;
    const btCollisionObject* ignore_;
    std::vector<const btCollisionObject*>& out_;
};

}  // namespace

const Participant* WorldState::castRay(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
                                       const btCollisionObject* ignore, RaycastHit& hit) {
    if ((to - from).length2() <= 0.0f) return nullptr;
    ClosestRay ray(from, to, mask, hitTriggers, ignore);
    // btDbvtBroadphase::rayTest's own walk (moving set, then static set,
    // each bounded by the closest hit so far), on a stack kept between
    // casts: the library builds and clears a fresh one on every call.
    RayLeaves leaves(ray);
    const btVector3 point(0, 0, 0);  // a ray, not a swept box
    for (const btDbvt& set : broadphase.m_sets)
        set.rayTestInternal(set.m_root, from, to, ray.m_rayDirectionInverse, ray.m_signs, ray.m_lambda_max, point,
                            point, rayStack_, leaves);
    return reportClosest(ray, hit);
}

const Participant* WorldState::castRayAmong(const std::vector<const btCollisionObject*>& candidates,
                                            const btVector3& from, const btVector3& to, LayerMask mask,
                                            bool hitTriggers, const btCollisionObject* ignore, RaycastHit& hit,
                                            GroundTriangles* near) {
    if ((to - from).length2() <= 0.0f) return nullptr;
    ClosestRay ray(from, to, mask, hitTriggers, ignore, near);
    for (const btCollisionObject* object : candidates) ray.processIfCrossed(*object);
    return reportClosest(ray, hit);
}

void WorldState::gatherRayCandidates(const btVector3& boxMin, const btVector3& boxMax, LayerMask mask,
                                     bool hitTriggers, const btCollisionObject* ignore,
                                     std::vector<const btCollisionObject*>& out) {
    out.clear();
    GatherRayCandidates gather(mask, hitTriggers, ignore, out);
    broadphase.aabbTest(boxMin, boxMax, gather);
}

}  // namespace engine::physics_detail
