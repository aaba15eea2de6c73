#pragma once
// The Bullet side of a Collider: its shape and, unless it is merged into a
// body, a collision object of its own (static geometry or a trigger).

#include "engine/Math.h"
#include "engine/physics/internal/Participant.h"
#include "engine/TransformWatcher.h"
#include "engine/physics/internal/ShapeHolder.h"

#include <memory>

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

class WorldState;

class ColliderState : public TransformWatcher {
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

    // Standalone: the world whose list of changed colliders this one joins
    // when its object's placement or layer is set (watching its transform).
    WorldState* watchingFor = nullptr;
    bool listedAsChanged = false;  // in watchingFor->changedColliders

    // Joins the world's list of changed colliders, once until it is taken.
    void watchedObjectChanged() override;
    // Starts and stops watching the collider's transform for `world`.
    void startWatching(WorldState& world);
    void stopWatching();
};

}  // namespace engine::physics_detail
