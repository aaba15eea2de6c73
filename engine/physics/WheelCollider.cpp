/*
 * Simulates a wheel as one ray cast down the body's up axis, from which suspension load, tyre
 * forces and wheel spin are worked out. Each step needs a fixed order: aimGroundRay for the wheels
 * of a body, which grows a box shared through BodyState; one broadphase query by the world with
 * that box; castGroundRay, which stores the hit; then simulateStep, which turns the stored ray and
 * hit into forces on the body and on the body below. Compression, spin and the last contact stay
 * in the wheel for getWorldPose and getGroundHit.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/GroundTriangles.h"
#include "engine/physics/internal/NoWorldWarning.h"
#include "engine/physics/internal/WorldState.h"

#include <cmath>

namespace engine {

using physics_detail::BodyState;
using physics_detail::Participant;
using physics_detail::toBullet;
using physics_detail::toVec3;

namespace {

// Below this ground speed slips are measured against it instead (m/s), so
// they stay finite at rest.
constexpr float kSlipReferenceSpeed = 0.5f;

// Zero maps to zero, so a tyre without slip gets no force and a wheel at rest no brake change.
float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// Scales the two tyre forces back onto the friction ellipse of the load.
void limitToEllipse(float& longitudinal, float& lateral, float maxLongitudinal, float maxLateral) {
    // A wheel without load has limits of zero, which would be divided by below.
    if (maxLongitudinal <= 0.0f || maxLateral <= 0.0f) {
        longitudinal = 0.0f;
        lateral = 0.0f;
        return;
    }
    // Both forces shrink by one factor, which keeps their direction. With limits of 1000, forces
    // of 1200 and 1600 give e = 4 and a scale of 0.5, so 600 and 800 remain, exactly on the
    // ellipse.
    const float x = longitudinal / maxLongitudinal;
    const float y = lateral / maxLateral;
    const float e = x * x + y * y;
    if (e > 1.0f) {
        const float scale = 1.0f / std::sqrt(e);
        longitudinal *= scale;
        lateral *= scale;
    }
}

// Keeps |force| within limit.
float capped(float force, float limit) { return clamp(force, -limit, limit); }

}  // namespace

WheelCollider::WheelCollider() : groundTriangles_(std::make_unique<physics_detail::GroundTriangles>()) {}

WheelCollider::~WheelCollider() = default;

void WheelCollider::describe(TypeBuilder<WheelCollider>& type) {
    type.field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("targetPosition", &WheelCollider::targetPosition)
        .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .field("mass", &WheelCollider::mass)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle)
        .field("center", &WheelCollider::center)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

RigidBody* WheelCollider::attachedRigidBody() const { return body_; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // hit is left untouched when the wheel is in the air.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const Vec3 up = body_ ? body_->transform().up() : t.up();
    // Compression is measured from full droop, so a suspensionDistance of 0.3 compressed by 0.1
    // puts the wheel 0.2 below center. In the air compression_ is 0 and the wheel hangs at its
    // lowest.
    const float travel = std::max(0.0f, suspensionDistance) - compression_;
    position = t.transformPoint(center) - up * travel;
    // Applied right to left: spin about the axle, then steering, then the object's rotation.
    // Swapping the first two would make a steered wheel wobble as it rolls.
    rotation = t.rotation() * steerRotation() * angleAxis(spinAngle_, Vec3(1, 0, 0));
}

Quat WheelCollider::steerRotation() const {
    // The turn is rebuilt only when the angle differs from the one it was built for, so the two
    // cached members must change together.
    if (steerAngle != turnedSteerAngle_) {
        steerTurn_ = angleAxis(steerAngle, Vec3(0, 1, 0));
        turnedSteerAngle_ = steerAngle;
    }
    return steerTurn_;
}

void WheelCollider::onEnable() {
    world_ = engine().find<PhysicsWorld>();
    if (world_ == nullptr) {
        physics_detail::warnNoPhysicsWorld(object());
        return;
    }
    world_->addWheel(*this);
}

void WheelCollider::onDisable() {
    if (world_) world_->removeWheel(*this);
    // hit_ may stay stale, because getGroundHit checks grounded_ first. spinAngle_ is kept, so the
    // drawn wheel does not jump.
    grounded_ = false;
    compression_ = 0.0f;
    spin_ = 0.0f;
}

void WheelCollider::setAirborne() {
    // spin_ is left alone: a wheel that leaves the ground keeps turning.
    grounded_ = false;
    compression_ = 0.0f;
}

void WheelCollider::aimGroundRay(RigidBody& body) {
    BodyState& bodyState = BodyState::of(body);
    const Transform& t = transform();
    // The up axis comes from the Bullet body, not from the wheel's object, so tilting the wheel
    // does not tilt its suspension.
    rayUp_ = toVec3(bodyState.body->getWorldTransform().getBasis().getColumn(1));
    rayFrom_ = center == Vec3(0.0f) ? t.position() : t.transformPoint(center);
    const btVector3 from = toBullet(rayFrom_);
    // The ray starts at the wheel centre under full compression and ends at the tyre's bottom at
    // full droop: 0.3 of suspension and a radius of 0.35 give 0.65.
    const btVector3 to = toBullet(rayFrom_ - rayUp_ * (std::max(suspensionDistance, 0.0f) + std::max(radius, 0.01f)));
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    // The first wheel starts the body's box and the others widen it, so one query covers all their
    // rays.
    if (!bodyState.hasWheelRays) {
        bodyState.wheelRaysMin = low;
        bodyState.wheelRaysMax = high;
        bodyState.hasWheelRays = true;
    } else {
        bodyState.wheelRaysMin.setMin(low);
        bodyState.wheelRaysMax.setMax(high);
    }
}

void WheelCollider::castGroundRay(RigidBody& body) {
    const BodyState& bodyState = BodyState::of(body);
    // Must match the length used in aimGroundRay; a longer ray would leave the box that the
    // candidates were gathered for.
    const float rayLength = std::max(suspensionDistance, 0.0f) + std::max(radius, 0.01f);
    // Only what overlaps the body's box of wheel rays can be hit: the
    // broadphase was asked once for the whole body (PhysicsWorld::simulate).
    rayHitParticipant_ = world_->state().castRayAmong(
        bodyState.wheelGround, toBullet(rayFrom_), toBullet(rayFrom_ - rayUp_ * rayLength), bodyState.wheelGroundMask,
        false, bodyState.body.get(), rayHit_, groundTriangles_.get());
}

void WheelCollider::simulateStep(float seconds, RigidBody& body, int wheelsOnBody) {
    BodyState& bodyState = BodyState::of(body);
    btRigidBody& rigid = *bodyState.body;
    // The lower bounds on radius and mass keep the inertia above zero, since it is divided by
    // throughout.
    const float r = std::max(radius, 0.01f);
    const float travelMax = std::max(suspensionDistance, 0.0f);
    // A solid disc: mass 20 and radius 0.35 give 1.225.
    const float inertia = 0.5f * std::max(mass, 0.01f) * r * r;
    // Taken before the motor acts, so the mean spin at the end covers the whole step.
    const float spinBefore = spin_;

    // Motor torque drives the spin whether or not the tyre touches anything.
    spin_ += seconds * motorTorque / inertia;

    const Transform& t = transform();
    const Vec3 up = rayUp_;
    const RaycastHit& ground = rayHit_;
    const Participant* groundParticipant = rayHitParticipant_;

    if (groundParticipant == nullptr) {
        setAirborne();
        // The most the brake can change the spin in one step. A smaller spin stops at zero, since
        // a brake must not turn the wheel backwards.
        const float brakeStep = seconds * std::max(brakeTorque, 0.0f) / inertia;
        spin_ = std::abs(spin_) <= brakeStep ? 0.0f : spin_ - signOf(spin_) * brakeStep;
    } else {
        // With a radius of 0.35, a hit at 0.55 leaves 0.2 of travel; of 0.3 in all, 0.1 is
        // compressed. A hit nearer than the radius counts as full compression.
        const float travel = clamp(ground.distance - r, 0.0f, travelMax);
        compression_ = travelMax - travel;
        sprungMass_ = bodyState.appliedMass / static_cast<float>(std::max(wheelsOnBody, 1));
        const Vec3 contact = ground.point;
        const Vec3 normal = ground.normal;
        // Slip is measured against the ground's own motion, so a wheel standing on a moving body
        // is not dragged as if it were sliding.
        const Vec3 groundVelocity =
            ground.rigidBody ? ground.rigidBody->pointVelocity(contact) : Vec3(0.0f);
        const Vec3 velocity = toVec3(rigid.getVelocityInLocalPoint(toBullet(contact) - rigid.getCenterOfMassPosition())) -
                              groundVelocity;

        // Suspension: carries the sprung weight at the target position.
        const float gravity = body.useGravity ? magnitude(toVec3(world_->state().world.getGravity())) : 0.0f;
        // Positive while the body sinks towards the ground, so the damper adds load then and takes
        // it away on rebound.
        const float compressionSpeed = -dot(velocity, up);
        // When compression equals the target share of the travel and nothing moves, the load is
        // exactly the sprung weight. It never drops below zero, because the ground cannot pull.
        const float load = std::max(0.0f, sprungMass_ * gravity +
                                              spring * (compression_ - clamp01(targetPosition) * travelMax) +
                                              damper * compressionSpeed);

        // The tyre's frame on the ground plane.
        const Quat wheelRotation = t.rotation() * steerRotation();
        Vec3 forward = normalized(projectOnPlane(wheelRotation * Vec3(0, 0, 1), normal));
        // A steered forward axis that lies along the normal projects to zero; the unsteered one is
        // tried instead.
        if (forward == Vec3(0.0f)) forward = normalized(projectOnPlane(t.forward(), normal));
        const Vec3 side = cross(normal, forward);
        const float forwardSpeed = dot(velocity, forward);
        const float sideSpeed = dot(velocity, side);
        const float slipReference = std::max(std::abs(forwardSpeed), kSlipReferenceSpeed);

        // The reference is positive, so the slip angle stays within a quarter turn either way,
        // also in reverse.
        const float sideSlip = std::atan2(sideSpeed, slipReference);
        const float maxLongitudinal = forwardFriction.peak() * load;
        const float maxLateral = sidewaysFriction.peak() * load;
        // Never more than what stops the sliding within this step. The mass
        // a push at the contact moves includes the body's turning (a push
        // low on the body also rolls it); the body's wheels share it.
        const Vec3 applyAt = contact + up * forceAppPointDistance;
        // The same arm serves the mass estimate and applyForce below; with different arms the stop
        // limits would not fit the push.
        const btVector3 applyArm = toBullet(applyAt) - rigid.getCenterOfMassPosition();
        const auto massAlong = [&](Vec3 direction) {
            const btVector3 d = toBullet(direction);
            const btVector3 turn = (applyArm.cross(d) * rigid.getInvInertiaTensorWorld()).cross(applyArm);
            // Turning adds to the inverse, so an off-centre push moves less mass. Without turning,
            // a 1200 kg body on four wheels gives 300 per wheel.
            const float inverse = rigid.getInvMass() + d.dot(turn);
            return inverse > 0.0f ? 1.0f / inverse / static_cast<float>(std::max(wheelsOnBody, 1)) : 0.0f;
        };
        const float lateralMass = massAlong(side);
        const float longitudinalMass = massAlong(forward);
        // Force is mass times speed over time: 300 kg sliding at 0.1 m/s is stopped within 0.02 s
        // by 1500 N.
        const float lateralStop = std::abs(sideSpeed) * lateralMass / seconds;

        // The longitudinal stop limit is left to the caller, as it differs between a free and a
        // locked wheel. Capping lateral last can only shrink it, so the ellipse still holds.
        const auto tyreForces = [&](float slipSpeed, float& longitudinal, float& lateral) {
            longitudinal = signOf(slipSpeed) * forwardFriction.evaluate(slipSpeed / slipReference) * load;
            lateral = -signOf(sideSpeed) * sidewaysFriction.evaluate(sideSlip) * load;
            limitToEllipse(longitudinal, lateral, maxLongitudinal, maxLateral);
            lateral = capped(lateral, lateralStop);
        };

        // A free wheel: the tyre force also changes the spin, so the stop
        // limit shares the slip between the wheel's and the body's inertia.
        float slipSpeed = spin_ * r - forwardSpeed;
        float longitudinal = 0.0f;
        float lateral = 0.0f;
        tyreForces(slipSpeed, longitudinal, lateral);
        // Each newton changes both the wheel's surface speed and the body's speed. A slip of 1
        // m/s, r * r / inertia of 0.1, a mass of 300 and 0.02 s allow about 484 N; more would
        // reverse the slip.
        longitudinal = capped(longitudinal,
                              std::abs(slipSpeed) / (seconds * (r * r / inertia + 1.0f / longitudinalMass)));
        // The ground's reaction: a tyre pushing the body forward slows its wheel.
        const float spinAfterTyre = spin_ - seconds * longitudinal * r / inertia;

        const float brakeStep = seconds * std::max(brakeTorque, 0.0f) / inertia;
        // Tested after the tyre's reaction, so the brake must also hold against the ground.
        // Without the first condition, an unbraked wheel at zero spin would count as locked.
        if (brakeStep > 0.0f && std::abs(spinAfterTyre) <= brakeStep) {
            // The brake holds the wheel: a locked tyre against the body alone.
            spin_ = 0.0f;
            slipSpeed = -forwardSpeed;
            // Both forces are recomputed, because the new longitudinal force leaves a different
            // share of the ellipse to the lateral one.
            tyreForces(slipSpeed, longitudinal, lateral);
            longitudinal = capped(longitudinal, std::abs(forwardSpeed) * longitudinalMass / seconds);
        } else {
            spin_ = spinAfterTyre - signOf(spinAfterTyre) * brakeStep;
        }

        const Vec3 force = up * load + forward * longitudinal + side * lateral;
        // Resting cars may fall asleep; only drive wakes them.
        if (motorTorque != 0.0f) rigid.activate();
        // Skipping a sleeping body also spares the ground body, which addForceAtPosition would
        // wake.
        if (rigid.getActivationState() != ISLAND_SLEEPING) {
            rigid.applyForce(toBullet(force), applyArm);
            // The equal and opposite push, at the same point.
            if (ground.rigidBody && groundParticipant->kind == Participant::Kind::Body)
                ground.rigidBody->addForceAtPosition(-force, applyAt);
        }

        // Recorded for a sleeping body too, so a parked car still reports its contact. The
        // reported force is the suspension load without the tyre forces.
        grounded_ = true;
        hit_.point = contact;
        hit_.normal = normal;
        hit_.forwardDir = forward;
        hit_.sidewaysDir = side;
        hit_.force = load;
        hit_.forwardSlip = slipSpeed / slipReference;
        hit_.sidewaysSlip = sideSlip;
        hit_.collider = ground.collider;
    }

    // The visible wheel turns by the step's mean spin. Within a turn either
    // way fmod returns the angle as it is, so it is called only past one.
    const float turned = spinAngle_ + 0.5f * (spinBefore + spin_) * seconds * kRadToDeg;
    // From 350 degrees, a mean spin of 10 rad/s over 0.02 s adds about 11.5, which wraps to about
    // 1.5.
    spinAngle_ = std::abs(turned) < 360.0f ? turned : std::fmod(turned, 360.0f);
}

}  // namespace engine
