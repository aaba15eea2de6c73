#pragma once
// The Bullet side of a Collider: its shape and, unless it is merged into a
// body, a collision object of its own (static geometry or a trigger).

#include "engine/Math.h"
#include "engine/physics/internal/Participant.h"
#include "engine/physics/internal/PoseWatch.h"
#include "engine/physics/internal/ShapeHolder.h"

#include <memory>

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

class ColliderState {
public:
    explicit ColliderState(Collider& owner) : owner(owner) { participant.collider = &owner; }
    ~ColliderState();

    static ColliderState& of(const Collider& collider);

    enum class Placement { None, Merged, Standalone };

    Collider& owner;
    std::unique_ptr<ShapeHolder> shape;
    std::unique_ptr<btCollisionObject> object;  // Standalone only
    Participant participant;                    // Standalone only
    Placement placement = Placement::None;
    RigidBody* attachedBody = nullptr;  // Merged: the body; Standalone trigger: the body it rides on
    bool needsBuild = true;             // read the fields again at the next structure pass

    // Whether the standalone object needs a new pose before a step.
    PoseWatch placementWatch;
};

}  // namespace engine::physics_detail
