#pragma once
// What a component learns about a contact between two bodies (Component's
// onCollisionEnter / Stay / Exit). A "body" here is a RigidBody with every
// collider merged into it, or a static collider on its own. One Collision is
// reported per touching pair of bodies per physics step.

#include "engine/Math.h"

#include <array>
#include <span>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0.0f};   // world position, midway between the two surfaces
    Vec3 normal{0.0f};  // unit, pointing from the other body towards this one
    float separation = 0.0f;  // metres; negative while the surfaces overlap
    Collider* thisCollider = nullptr;   // the collider of the receiving side that touches
    Collider* otherCollider = nullptr;  // the collider of the other side that touches
};

struct Collision {
    static constexpr int kMaxContacts = 8;

    // The other side. object is the other body's object (the one with the
    // RigidBody), or the static collider's own object. The colliders (here
    // and in the contact points) read null in an exit once destroyed.
    SceneObject* object = nullptr;
    RigidBody* rigidBody = nullptr;  // null for a static collider
    Collider* collider = nullptr;    // the other collider at the first contact point

    // The other body's velocity minus this body's, both taken at the first
    // contact point and before the step's collision response (so on entry its
    // length is the impact speed). m/s, world frame.
    Vec3 relativeVelocity{0.0f};
    // The impulse the contact applied to this body during the step (N*s),
    // the sum over the contact points along their normals.
    Vec3 impulse{0.0f};

    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    std::span<const ContactPoint> contactPoints() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace engine
