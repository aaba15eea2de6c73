#pragma once
// A simulated body. Its object's placement is the body's: the physics world
// writes it after every step (dynamic bodies) or reads it before every step
// (kinematic bodies, which the game moves and which push dynamic ones without
// being pushed back). Setting a dynamic body's transform from game code
// teleports it at the next step, keeping its velocity.
//
// Tuning fields are public and take effect at the next physics step. A body
// that is disabled (or whose object is deactivated) loses its velocity. Units:
// kilograms, metres, seconds; velocities in the world frame (m/s, rad/s).

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

namespace physics_detail {
class BodyState;
}

enum class ForceMode {
    Force,           // N, applied over the next step
    Acceleration,    // m/s^2, applied over the next step, mass ignored
    Impulse,         // N*s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass = 1.0f;         // kg; values below 0.001 are treated as 0.001
    float drag = 0.0f;         // linear damping, 1/s
    float angularDrag = 0.05f; // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 centerOfMass{0.0f};   // offset in the object's own frame, metres

    static void describe(TypeBuilder<RigidBody>& type);

    Vec3 velocity() const;
    void setVelocity(Vec3 metresPerSecond);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);
    // The velocity of a world point moving with the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;

    // Forces and impulses wake the body. addForce*/addTorque with Force or
    // Acceleration act during the next step only.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);  // in the object's frame
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // N*m (or the mode's unit), world frame

    // A sleeping body is not simulated until something touches it, a force
    // or a velocity is given to it, or wakeUp() is called.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::BodyState;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
