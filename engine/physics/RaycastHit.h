#pragma once
// The result of PhysicsWorld::raycast.

#include "engine/Math.h"

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{0.0f};      // world position where the ray met the surface
    Vec3 normal{0.0f};     // unit surface normal there, world frame
    float distance = 0.0f; // metres from the ray's origin
    Collider* collider = nullptr;    // the collider hit
    RigidBody* rigidBody = nullptr;  // the body that collider is part of; null for static geometry
};

}  // namespace engine
