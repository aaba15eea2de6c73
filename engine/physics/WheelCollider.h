#pragma once
// A wheel with its suspension and tyre, simulated by us on ray casts. It acts
// on its body: the nearest RigidBody among its object and ancestors. Its
// object's position is the suspension's mount point (the wheel centre when
// fully compressed); the wheel hangs below it along the body's down direction
// by up to suspensionDistance.
//
// Each physics step, before the rigid-body step, every wheel casts one ray
// from its mount point along the body's -up, radius + suspensionDistance
// long, against what its body's layer collides with. On ground it pushes the
// body with the suspension force
//     max(0, sprungWeight + spring * (compression - targetPosition * suspensionDistance)
//            + damper * compressionSpeed)
// where sprungWeight is the body's weight shared equally by its wheels, so
// under that weight the wheel rests at targetPosition (0 = fully extended,
// 1 = fully compressed). The tyre force comes from the slip curves, each
// scaled by the normal load, limited together by a friction ellipse and never
// more than what stops the slip within the step (so the car holds still on
// flat ground and a locked wheel stops it without rocking). Forces act at the
// contact point raised by forceAppPointDistance along the body's up.
//
// Slips: forwardSlip = (wheel surface speed - ground speed) / max(|ground
// speed|, 0.5 m/s) along the wheel's forward direction (positive while
// spinning under drive, -1 for a locked wheel); sidewaysSlip = the slip angle
// in radians, atan2(lateral speed, max(|forward speed|, 0.5 m/s)), positive
// when the contact slides to the wheel's right.
//
// Wheel spin: inertia 0.5 * mass * radius^2; motor torque drives it, the
// tyre's reaction slows it, brake torque then pulls it towards zero without
// ever reversing it.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelFrictionCurve.h"

#include <memory>

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

namespace physics_detail {
class GroundTriangles;
struct Participant;
}

struct WheelHit {
    Vec3 point{0.0f};        // where the ray met the ground, world
    Vec3 normal{0.0f};       // ground normal there
    Vec3 forwardDir{0.0f};   // the tyre's rolling direction on the ground plane
    Vec3 sidewaysDir{0.0f};  // the tyre's right on the ground plane
    float force = 0.0f;      // suspension force (the normal load), N
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;  // the ground's collider
};

class WheelCollider : public Component {
public:
    float radius = 0.35f;              // m
    float suspensionDistance = 0.2f;   // m of travel
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N*s/m
    float targetPosition = 0.5f;       // 0..1, see above
    float forceAppPointDistance = 0.0f;  // m above the contact point
    float mass = 20.0f;                // kg, for the wheel's spin inertia
    float motorTorque = 0.0f;          // N*m, positive drives forwards
    float brakeTorque = 0.0f;          // N*m, >= 0
    float steerAngle = 0.0f;           // degrees about the body's up, positive turns right
    Vec3 center{0.0f};                 // mount point offset in the object's frame
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    WheelCollider();
    ~WheelCollider() override;

    static void describe(TypeBuilder<WheelCollider>& type);

    RigidBody* attachedRigidBody() const;
    bool isGrounded() const { return grounded_; }
    // The last step's ground contact; false (hit untouched) in the air.
    bool getGroundHit(WheelHit& hit) const;
    float angularVelocity() const { return spin_; }  // rad/s, positive rolling forwards
    float rpm() const { return spin_ * kRpmPerRadianPerSecond; }
    // How far the suspension is compressed, metres (0 in the air).
    float compression() const { return compression_; }
    // The body mass this wheel carries (body mass / its wheel count), kg.
    float sprungMass() const { return sprungMass_; }

    // The turn of the steer angle about the wheel's own up axis; worked out
    // again only when steerAngle has changed since the last call.
    Quat steerRotation() const;

    // Where the visible wheel goes: the wheel centre with the suspension's
    // travel, turned by the steer angle and the accumulated spin.
    void getWorldPose(Vec3& position, Quat& rotation) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    // Aims this step's ground ray from the wheel's mount down the body's up
    // axis and widens the body's box of wheel rays to hold it; called by the
    // world for every wheel before any wheel pushes.
    void aimGroundRay(RigidBody& body);
    // Casts the aimed ray among what the body's box of wheel rays overlaps;
    // called by the world for every wheel of the step, one after the other
    // before any wheel pushes (a push moves nothing a ray could meet).
    void castGroundRay(RigidBody& body);
    // One step of suspension, tyre and spin on the cast ray's hit; called by
    // the world before the rigid-body step with the wheel count of the body.
    void simulateStep(float seconds, RigidBody& body, int wheelsOnBody);
    void setAirborne();

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;  // resolved by the world when its structure changes
    bool grounded_ = false;
    WheelHit hit_{};
    float spin_ = 0.0f;          // rad/s
    float spinAngle_ = 0.0f;     // degrees, kept within (-360, 360)
    float compression_ = 0.0f;
    float sprungMass_ = 0.0f;
    mutable float turnedSteerAngle_ = 0.0f;  // degrees, the angle steerTurn_ holds
    mutable Quat steerTurn_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 rayFrom_{0.0f};  // this step's ground ray: the mount, metres, world
    Vec3 rayUp_{0.0f, 1.0f, 0.0f};  // the body's up; the ray runs against it
    // This step's ray hit, and what it hit (null: nothing, the wheel is in the air).
    RaycastHit rayHit_{};
    const physics_detail::Participant* rayHitParticipant_ = nullptr;
    // The ground mesh triangles near the ray, kept from step to step.
    std::unique_ptr<physics_detail::GroundTriangles> groundTriangles_;
};

}  // namespace engine
