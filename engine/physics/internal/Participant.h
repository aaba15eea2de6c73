#pragma once
// What the physics world knows about each Bullet collision object it owns
// (stored as the object's user pointer): who to tell about its contacts and
// how it filters. A participant is a body (a RigidBody with its merged
// colliders), a static collider or a trigger.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace engine::physics_detail {

struct Participant {
    enum class Kind { Body, Static, Trigger };

    Kind kind = Kind::Static;
    RigidBody* body = nullptr;      // Body: the body itself; Trigger: the body it rides on, if any
    Collider* collider = nullptr;   // Static and Trigger: the collider
    btCollisionObject* object = nullptr;
    std::uint64_t order = 0;        // when it entered the world (0 while out); contacts sort by it
    std::uint32_t epoch = 0;        // bumped at every entry and removal
    int layer = 0;

    bool inWorld() const { return order != 0; }
    // Moving participants are the ones whose contacts are reported.
    bool moving() const { return body != nullptr; }
    // The object told about this participant's contacts.
    SceneObject& owner() const;
    // The collider at a contact: a body's merged collider by compound child
    // index (null when out of range), or the collider itself.
    Collider* colliderAt(int childIndex) const;
};

inline Participant* participantOf(const btCollisionObject* object) {
    return object ? static_cast<Participant*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine::physics_detail
