#pragma once
// The Bullet side of a RigidBody: its rigid body, the compound shape of its
// merged colliders, and what the world last pushed to or read from it.

#include "engine/DrawnPose.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/internal/Participant.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

class BodyState {
public:
    explicit BodyState(RigidBody& owner);
    ~BodyState();

    static BodyState& of(const RigidBody& body);

    RigidBody& owner;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Participant participant;
    std::vector<Collider*> parts;  // merged colliders, in compound child order
    bool inWorld = false;
    bool shapeDirty = true;
    int wheelCount = 0;  // wheel colliders acting on this body

    // This step's wheel rays: the box that holds them all, and the objects
    // whose bounds overlap it (the only ones those rays can hit). Capacity
    // is kept from step to step.
    btVector3 wheelRaysMin{0, 0, 0};
    btVector3 wheelRaysMax{0, 0, 0};
    bool hasWheelRays = false;
    std::vector<const btCollisionObject*> wheelGround;
    LayerMask wheelGroundMask;  // what the wheel rays may hit: the body's layer's collision mask

    // The tuning values as last pushed to Bullet.
    float appliedMass = -1.0f;
    bool appliedKinematic = false;
    bool appliedGravity = true;
    Vec3 appliedCenterOfMass{0.0f};

    // The object's pose as the world last wrote or read it; a difference
    // before a step means game code moved the object.
    Vec3 knownPosition{0.0f};
    Quat knownRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The object's world pose when the last step began and when it ended,
    // lent to the object's transform for drawing. Equal while the body is
    // kinematic, asleep or not yet stepped.
    StepPoses stepPoses;

    // Velocities and centre of mass before the step (contact reports).
    Vec3 stepStartVelocity{0.0f};
    Vec3 stepStartAngularVelocity{0.0f};
    Vec3 stepStartCenter{0.0f};

    bool isDynamic() const { return !appliedKinematic; }
    // The velocity of a world point at the start of the step.
    Vec3 stepStartPointVelocity(Vec3 point) const;
};

}  // namespace engine::physics_detail
