#include "vehicle/VehicleController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
// Below this forward speed (m/s) the brake pedal may select reverse and the
// throttle may select first gear.
constexpr float kStandstill = 0.5f;
// A pedal pressed past this share lights the brake lamps.
constexpr float kBrakeLampPedal = 0.05f;
// A car that may not be controlled holds itself with the brakes below this speed (km/h).
constexpr float kParkingSpeed = 5.0f;
// Share of the tyre's grip that the traction control and the anti-lock brakes allow.
constexpr float kGripShare = 0.98f;
// Yaw-rate error (rad/s) removed per second by the traction assist at full strength.
constexpr float kAssistRate = 1.5f;
}  // namespace

void VehicleController::setCanControl(bool controllable) {
    canControl = controllable;
    if (!controllable) input = {};
}

void VehicleController::setEngineRunning(bool running) {
    engineRunning = running;
    if (!running) engineRpm_ = 0.0f;
}

void VehicleController::clearDamage() {
    damage_ = 0.0f;
    repairRequested_ = false;
}

void VehicleController::onCreate() {
    findParts();
    curve_ = TorqueCurve(idleRpm, peakTorqueRpm, maxEngineRpm);
    gearbox_ = Gearbox(gearRatios, reverseGearRatio, finalDriveRatio);
    engineRpm_ = engineRunning ? idleRpm : 0.0f;
}

void VehicleController::findParts() const {
    if (partsFound_) return;
    partsFound_ = true;
    body_ = object().getComponent<engine::RigidBody>();
    wheels_ = object().getComponentsInChildren<engine::WheelCollider>(true);
    if (body_ == nullptr) engine::Log::error("VehicleController: the car has no RigidBody", &object());
    if (wheels_.empty()) engine::Log::error("VehicleController: the car has no wheel colliders", &object());

    // The axles are split at the centre of mass along the car's length.
    const float split = body_ != nullptr ? body_->centerOfMass.z : 0.0f;
    frontWheel_.assign(wheels_.size(), false);
    wheelMass_.resize(wheels_.size());
    float frontSum = 0.0f, rearSum = 0.0f;
    int fronts = 0, rears = 0;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        wheelMass_[i] = wheels_[i]->mass;
        const float z = transform().inverseTransformPoint(wheels_[i]->transform().position()).z;
        frontWheel_[i] = z > split;
        (frontWheel_[i] ? frontSum : rearSum) += z;
        (frontWheel_[i] ? fronts : rears) += 1;
    }
    if (fronts > 0) frontAxleZ_ = frontSum / static_cast<float>(fronts);
    if (rears > 0) rearAxleZ_ = rearSum / static_cast<float>(rears);
}

engine::WheelCollider* VehicleController::rearLeftWheel() const {
    findParts();
    engine::WheelCollider* leftmost = nullptr;
    float leftmostX = 0.0f;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (frontWheel_[i]) continue;
        const float x = transform().inverseTransformPoint(wheels_[i]->transform().position()).x;
        if (leftmost == nullptr || x < leftmostX) {
            leftmost = wheels_[i];
            leftmostX = x;
        }
    }
    return leftmost;
}

engine::RigidBody* VehicleController::rigid() const {
    findParts();
    return body_;
}

const std::vector<engine::WheelCollider*>& VehicleController::wheelColliders() const {
    findParts();
    return wheels_;
}

float VehicleController::speed() const {
    const engine::RigidBody* body = rigid();
    return body != nullptr ? engine::magnitude(body->velocity()) * engine::kKmhPerMetrePerSecond : 0.0f;
}

float VehicleController::forwardSpeed() const {
    const engine::RigidBody* body = rigid();
    return body != nullptr ? engine::dot(body->velocity(), transform().forward()) : 0.0f;
}

float VehicleController::rearSlipAngle() const {
    const engine::RigidBody* body = rigid();
    if (body == nullptr) return 0.0f;
    const engine::Vec3 rearAxle = transform().transformPoint({0.0f, 0.0f, rearAxleZ_});
    const engine::Vec3 velocity = body->pointVelocity(rearAxle);
    const float along = std::abs(engine::dot(velocity, transform().forward()));
    const float across = std::abs(engine::dot(velocity, transform().right()));
    if (along + across < 1e-3f) return 0.0f;
    return std::atan2(across, along) * engine::kRadToDeg;
}

bool VehicleController::driftingNow() const {
    return speed() >= driftMinimumSpeed && rearSlipAngle() > driftAngle;
}

VehicleInput VehicleController::effectiveInput() const {
    if (canControl) return input.clamped();
    VehicleInput parked;
    if (speed() < kParkingSpeed) parked.brake = 1.0f;
    return parked;
}

void VehicleController::onPhysicsStep() {
    findParts();
    if (repairRequested_) clearDamage();
    // A kinematic body is being moved by someone else (a replay): hands off.
    if (body_ == nullptr || body_->isKinematic) return;
    const float step = engine().time().fixedDeltaTime();
    const VehicleInput pedals = effectiveInput();
    const DrivenWheels driven = drivenWheels();
    updateGear(pedals, driven);
    applySteering(pedals.steer, step);
    applyWheelTorques(pedals, driven.count);
    applyTractionAssist(step);
}

void VehicleController::updateGear(const VehicleInput& pedals, const DrivenWheels& driven) {
    const float forward = forwardSpeed();
    const bool stopped = std::abs(forward) < kStandstill;
    // Reverse needs a fresh press of the brake at a standstill: holding the
    // brake through the stop keeps the car stopped.
    const bool brakeHeld = pedals.brake > 0.1f;
    if (!stopped) reverseArmed_ = false;
    if (stopped && !brakeHeld) reverseArmed_ = true;
    if (canControl && stopped && reverseArmed_ && brakeHeld && pedals.throttle < 0.05f) gearbox_.selectReverse(true);
    if (stopped && pedals.throttle > 0.1f) gearbox_.selectReverse(false);

    // The engine turns with the driven wheels (spinning ones included); the
    // gearbox, like a real automatic, judges by the road speed, so wheelspin
    // runs into the limiter instead of shifting up.
    const float ratio = std::abs(gearbox_.ratio());
    engineRpm_ = engineRunning ? engine::clamp(std::abs(driven.rpm) * ratio, idleRpm, maxEngineRpm) : 0.0f;
    const float roadRpm = std::abs(forward) / driven.radius * engine::kRpmPerRadianPerSecond * ratio;
    gearbox_.update(roadRpm, upShiftRpm, downShiftRpm, shiftSeconds, engine().time().fixedDeltaTime());
}

VehicleController::DrivenWheels VehicleController::drivenWheels() const {
    DrivenWheels driven;
    float rpmSum = 0.0f, radiusSum = 0.0f;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (!isDrivenAxle(frontWheel_[i])) continue;
        rpmSum += wheels_[i]->rpm();
        radiusSum += wheels_[i]->radius;
        ++driven.count;
    }
    if (driven.count > 0) {
        driven.rpm = rpmSum / static_cast<float>(driven.count);
        driven.radius = std::max(radiusSum / static_cast<float>(driven.count), 0.05f);
    }
    return driven;
}

bool VehicleController::isDrivenAxle(bool front) const {
    switch (driveLayout) {
        case DriveLayout::FrontWheels: return front;
        case DriveLayout::AllWheels: return true;
        case DriveLayout::RearWheels: break;
    }
    return !front;
}

float VehicleController::steerLimit() const {
    return engine::lerp(maxSteerAngle, highSpeedSteerAngle, speed() / std::max(highSpeedSteerSpeed, 1.0f));
}

void VehicleController::applySteering(float steer, float stepSeconds) {
    steerAngle_ = engine::moveTowards(steerAngle_, steer * steerLimit(), steerDegreesPerSecond * stepSeconds);
    for (std::size_t i = 0; i < wheels_.size(); ++i)
        if (frontWheel_[i]) wheels_[i]->steerAngle = steerAngle_;
}

void VehicleController::applyWheelTorques(const VehicleInput& pedals, int drivenCount) {
    // In reverse the pedals swap roles: the brake pedal drives, the throttle brakes.
    const bool reversing = gearbox_.gear() < 0;
    const float drivePedal = reversing ? pedals.brake : pedals.throttle;
    const float brakePedal = reversing ? pedals.throttle : pedals.brake;
    braking_ = canControl && (brakePedal > kBrakeLampPedal || pedals.handbrake > kBrakeLampPedal);

    const bool driveEngaged = engineRunning && gearbox_.engaged() && drivenCount > 0;
    const float engineTorque = driveEngaged ? drivePedal * curve_.share(engineRpm_) * maxEngineTorque : 0.0f;
    const float wheelDrive = engineTorque * gearbox_.ratio() / static_cast<float>(std::max(drivenCount, 1));

    const float bias = engine::clamp01(frontBrakeBias);
    const float frontBrake = brakePedal * brakeTorque * 2.0f * bias;
    const float rearBrake = brakePedal * brakeTorque * 2.0f * (1.0f - bias);
    // Pulling the handbrake opens the clutch to the rear wheels so they can lock.
    const bool rearDeclutched = pedals.handbrake > 0.5f;

    // While the engine pulls, its own inertia, geared up, turns with the
    // driven wheels; it is what keeps them from flaring up at once. Off the
    // pedal the converter lets the wheels go (so braking has only them to stop).
    const bool pulling = driveEngaged && drivePedal > 0.05f;
    const float reflectedInertia =
        pulling ? engineInertia * gearbox_.ratio() * gearbox_.ratio() / static_cast<float>(drivenCount) : 0.0f;

    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        engine::WheelCollider& wheel = *wheels_[i];
        const bool front = frontWheel_[i];
        const bool driven = isDrivenAxle(front) && !(rearDeclutched && !front);
        const float radius = std::max(wheel.radius, 0.05f);
        wheel.mass = wheelMass_[i] + (driven ? 2.0f * reflectedInertia / (radius * radius) : 0.0f);
        const float drive = driven ? wheelDrive : 0.0f;
        wheel.motorTorque = tractionControl ? tyreTorqueLimit(wheel, drive) : drive;
        const float pedalBrake = front ? frontBrake : rearBrake;
        wheel.brakeTorque = (antiLockBrakes ? tyreTorqueLimit(wheel, pedalBrake) : pedalBrake) +
                            (front ? 0.0f : pedals.handbrake * handbrakeTorque);
    }
}

float VehicleController::tyreTorqueLimit(const engine::WheelCollider& wheel, float requested) {
    engine::WheelHit hit;
    if (requested == 0.0f || !wheel.getGroundHit(hit)) return requested;
    // Just under the most torque the tyre's grip can pass at this load, so the
    // slip settles below the grip peak; once the tyre slips past the peak,
    // just under what it passes at that slip, so the wheel comes back to the
    // peak instead of running away (spinning up or locking).
    const engine::WheelFrictionCurve& curve = wheel.forwardFriction;
    const bool pastPeak = std::abs(hit.forwardSlip) > curve.extremumSlip;
    const float grip = kGripShare * (pastPeak ? curve.evaluate(hit.forwardSlip) : curve.peak());
    const float limit = hit.force * grip * wheel.radius;
    return engine::clamp(requested, -limit, limit);
}

void VehicleController::applyTractionAssist(float stepSeconds) {
    if (tractionAssistStrength <= 0.0f) return;
    const engine::Vec3 up = transform().up();
    const engine::Vec3 spin = body_->angularVelocity();
    const float yawRate = engine::dot(spin, up);
    // The yaw rate the front wheels ask for if the car followed them exactly.
    const float wheelbase = std::max(frontAxleZ_ - rearAxleZ_, 0.5f);
    const float askedYawRate = forwardSpeed() * std::tan(steerAngle_ * engine::kDegToRad) / wheelbase;
    const float excess = yawRate - askedYawRate;
    // Only over-rotation is damped: turning less than asked (understeer) is left to the tyres.
    const bool overRotating = std::abs(yawRate) > std::abs(askedYawRate) || yawRate * askedYawRate < 0.0f;
    if (!overRotating) return;
    const float removed =
        excess * std::min(1.0f, engine::clamp01(tractionAssistStrength) * kAssistRate * stepSeconds);
    body_->setAngularVelocity(spin - up * removed);
}

void VehicleController::onCollisionEnter(const engine::Collision& collision) {
    const float impact = engine::magnitude(collision.relativeVelocity);
    if (impact > damageImpactSpeed) damage_ += impact - damageImpactSpeed;
}

void VehicleController::describe(engine::TypeBuilder<VehicleController>& type) {
    type.field("canControl", &VehicleController::canControl)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("lowBeamHeadlightsOn", &VehicleController::lowBeamHeadlightsOn)
        .field("maxEngineTorque", &VehicleController::maxEngineTorque)
        .field("idleRpm", &VehicleController::idleRpm)
        .field("peakTorqueRpm", &VehicleController::peakTorqueRpm)
        .field("maxEngineRpm", &VehicleController::maxEngineRpm)
        .field("upShiftRpm", &VehicleController::upShiftRpm)
        .field("downShiftRpm", &VehicleController::downShiftRpm)
        .field("shiftSeconds", &VehicleController::shiftSeconds)
        .field("gearRatios", &VehicleController::gearRatios)
        .field("reverseGearRatio", &VehicleController::reverseGearRatio)
        .field("finalDriveRatio", &VehicleController::finalDriveRatio)
        .field("engineInertia", &VehicleController::engineInertia)
        .field("driveLayout", &VehicleController::driveLayout)
        .field("tractionControl", &VehicleController::tractionControl)
        .field("brakeTorque", &VehicleController::brakeTorque)
        .field("frontBrakeBias", &VehicleController::frontBrakeBias)
        .field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .field("antiLockBrakes", &VehicleController::antiLockBrakes)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .field("highSpeedSteerSpeed", &VehicleController::highSpeedSteerSpeed)
        .field("steerDegreesPerSecond", &VehicleController::steerDegreesPerSecond)
        .field("tractionAssistStrength", &VehicleController::tractionAssistStrength)
        .field("driftAngle", &VehicleController::driftAngle)
        .field("driftMinimumSpeed", &VehicleController::driftMinimumSpeed)
        .field("damageImpactSpeed", &VehicleController::damageImpactSpeed);
}

}  // namespace vehicle
