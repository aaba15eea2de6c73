#pragma once
// The physics world: a Bullet dynamics world stepped by the engine's fixed
// step, one 0.02 s step per Engine physics step and nothing else, so a run is
// deterministic. At time scale 0 the engine runs no step and nothing moves.
//
//     engine.install<engine::PhysicsWorld>(engine);
//
// Install it before the scene's physics components are enabled (components
// that are already live when it is created are picked up too); everything
// else finds it (engine.find<PhysicsWorld>()). Without one, a physics
// component enabled logs one warning for the process and does nothing: its
// object stays where code puts it and no contact is reported.
//
// One step (simulate):
//   1. structure changes (colliders and bodies enabled or disabled, shapes
//      refreshed) are applied; tuning fields are pushed to the bodies;
//   2. kinematic bodies, triggers and moved static colliders take their
//      objects' placements; dynamic bodies whose object was moved by game
//      code are teleported there;
//   3. every WheelCollider, in the order they were enabled, casts its ray and
//      applies its suspension and tyre forces;
//   4. one rigid-body step of exactly stepSeconds;
//   5. dynamic bodies write their poses to their objects.
// Each step also keeps every body's pose from its start and its end for
// drawing (engine/DrawnPose.h): a dynamic body blends from where it began the
// step (where game code put it, if it did) to where the simulation left it; a
// kinematic body blends from its last step's place to where a physics-step
// hook put it, and snaps to where frame code puts it (afterLateFrame).
//
// Then deliverContacts() reports contacts that began, persisted or ended in
// that step, in a fixed order (by the order the bodies and colliders entered
// the world), to every active and enabled component of each side's object.
// Collision callbacks need two solid bodies of which at least one is a
// RigidBody; trigger callbacks need at least one side on a RigidBody (a
// trigger on a body, or any collider touching a trigger while on a body).
// Two static colliders, or a static trigger and static geometry, never
// report. Both the trigger's object and the other side's body object are
// told (onTriggerX with the other collider).
//
// Disabling or destroying a body or collider removes it at once; every
// contact it had ends with an exit callback to the sides that remain, inside
// the disabling call. Handlers may destroy or deactivate objects while
// contacts are delivered; the remaining callbacks skip what has gone.

#include "engine/EngineSystem.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Engine;
class RigidBody;
class SceneObject;
class WheelCollider;

namespace physics_detail {
class WorldState;
}

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }

    Vec3 gravity() const;  // m/s^2, (0, -9.81, 0) by default
    void setGravity(Vec3 acceleration);

    // The closest hit along the ray within maxDistance (metres; direction
    // need not be unit length, a zero direction hits nothing) on a collider
    // whose layer is in mask. Triggers count only with hitTriggers. Does not
    // allocate.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask = LayerMask::everything(), bool hitTriggers = false);

    // Physics steps simulated so far.
    std::uint64_t stepCount() const { return stepCount_; }

    void simulate(float stepSeconds) override;
    void deliverContacts() override;
    void afterLateFrame() override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;

    // Used by the components' enable and disable hooks.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);

    physics_detail::WorldState& state() { return *state_; }

    // The first RigidBody in this world on the object or its ancestors.
    RigidBody* nearestBody(const SceneObject& object) const;
    // Places colliders whose shape or owner changed and rebuilds the bodies
    // whose merged shapes changed; resolves each wheel's body.
    void applyStructure();
    void unplace(Collider& collider);
    void placeStandalone(Collider& collider, RigidBody* ridesOn);
    void rebuildBody(RigidBody& body);
    void pushTuning(RigidBody& body);
    void syncBeforeStep();
    void writeBackAfterStep(float stepSeconds);

    Engine& engine_;
    std::unique_ptr<physics_detail::WorldState> state_;
    std::uint64_t stepCount_ = 0;
    bool inStructurePass_ = false;
};

}  // namespace engine
