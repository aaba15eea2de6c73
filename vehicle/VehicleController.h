#pragma once
// The car model on every car's root object: an engine with a torque curve, an
// automatic gearbox, rear-wheel drive by default, brakes with a front/rear
// bias, a handbrake on the rear wheels, speed-sensitive steering and a
// traction assist, all acting on the car's rigid body through its wheel
// colliders once per physics step. Drivers (PlayerCarInput, AIDriver) write
// `input`; nothing else moves the car.
//
// Structure the car template must have: a RigidBody on this object and the
// wheel colliders somewhere below it, each on an object of its own. Wheels in
// front of the body's centre of mass (local +z) steer; the others are the rear
// axle. Wheel list order is the hierarchy's depth-first order; the wheel
// colliders are found once and are expected to live as long as the car. While
// the body is kinematic (a replay moves it) the controller leaves it alone.
//
// Units: torque N*m per wheel, engine speed rev/min, angles degrees, speeds
// km/h unless a name says otherwise.

#include "engine/Component.h"
#include "engine/Math.h"
#include "vehicle/Gearbox.h"
#include "vehicle/TorqueCurve.h"
#include "vehicle/VehicleInput.h"

#include <vector>

namespace engine {
class RigidBody;
class WheelCollider;
template <class T>
class TypeBuilder;
struct Collision;
}  // namespace engine

namespace vehicle {

enum class DriveLayout { RearWheels = 0, FrontWheels = 1, AllWheels = 2 };

class VehicleController : public engine::Component {
public:
    // ---- Switches the game sets ------------------------------------------
    // The driver's input reaches the car; otherwise it coasts and, below
    // 5 km/h, holds itself on the brakes.
    bool canControl = false;
    bool engineRunning = true;          // off: no torque, engine speed 0
    bool lowBeamHeadlightsOn = false;   // low-beam headlights (drawing follows this flag)

    // ---- Engine and gearbox ------------------------------------------------
    float maxEngineTorque = 320.0f;     // N*m at the torque curve's peak
    float idleRpm = 900.0f;
    float peakTorqueRpm = 4500.0f;
    float maxEngineRpm = 7000.0f;       // red line: the limiter cuts torque here
    float upShiftRpm = 6400.0f;
    float downShiftRpm = 3000.0f;
    float shiftSeconds = 0.15f;         // drive is cut for this long at each shift
    std::vector<float> gearRatios{3.5f, 2.2f, 1.55f, 1.2f, 0.97f};
    float reverseGearRatio = 3.2f;
    float finalDriveRatio = 3.3f;
    // kg*m^2 of crank and flywheel. While the engine pulls it is added, geared
    // up, to the driven wheels' spin mass (WheelCollider::mass is set from the
    // template's own value plus this every step).
    float engineInertia = 0.25f;
    DriveLayout driveLayout = DriveLayout::RearWheels;
    // Holds each driven wheel's torque within what its tyre can pass to the
    // ground, so it pulls without spinning; off, the throttle can light up
    // the tyres (the drift car's set-up).
    bool tractionControl = true;

    // ---- Brakes --------------------------------------------------------------
    float brakeTorque = 2000.0f;        // N*m per wheel at full pedal with an even bias
    float frontBrakeBias = 0.6f;        // share of the pedal's braking on the front axle, 0..1
    float handbrakeTorque = 6000.0f;    // N*m on each rear wheel at full handbrake
    // Holds each wheel's pedal braking within what its tyre can pass to the
    // ground, so the wheels keep turning (and steering) under full brake. The
    // handbrake is never limited.
    bool antiLockBrakes = true;

    // ---- Steering ------------------------------------------------------------
    float maxSteerAngle = 35.0f;        // at a standstill
    float highSpeedSteerAngle = 8.0f;   // reached at highSpeedSteerSpeed and above
    float highSpeedSteerSpeed = 140.0f;
    float steerDegreesPerSecond = 180.0f;  // how fast the front wheels turn

    // ---- Traction assist and drifting ---------------------------------------
    // 0..1: 0 leaves the car alone; 1 takes away yaw beyond what the steering
    // asks for (over-rotation) with a time constant of about 0.7 s, which cuts
    // a slide short. Understeer is never touched.
    float tractionAssistStrength = 0.1f;
    float driftAngle = 12.0f;           // rear-axle slip angle that counts as a slide
    float driftMinimumSpeed = 20.0f;    // slower than this nothing counts as a slide

    // ---- Damage ----------------------------------------------------------------
    float damageImpactSpeed = 3.0f;     // m/s; softer impacts leave no damage

    // ---- What drivers write ------------------------------------------------------
    // Holding the brake through a stop keeps the car stopped; releasing it and
    // pressing it again at a standstill selects reverse, where the brake pedal
    // drives and the throttle brakes, until the throttle is pressed at a standstill.
    VehicleInput input;

    void setCanControl(bool controllable);
    void setEngineRunning(bool running);
    // Asks for a repair: the next physics step clears the damage (so a
    // request made while the car is hidden or replayed is honoured when it
    // next simulates).
    void repair() { repairRequested_ = true; }
    bool repairRequested() const { return repairRequested_; }

    // ---- Read-outs ---------------------------------------------------------------
    // Speed of the body over the ground in km/h, always >= 0 (reversing too).
    float speed() const;
    // Forward component of the body's velocity, m/s; negative when reversing.
    float forwardSpeed() const;
    // The rear axle slides sideways by more than driftAngle while the car
    // moves at driftMinimumSpeed or faster.
    bool driftingNow() const;
    // Slip angle of the rear axle's velocity against the car's heading, 0..90.
    float rearSlipAngle() const;
    float engineRpm() const { return engineRpm_; }
    int gear() const { return gearbox_.gear(); }
    float steerAngle() const { return steerAngle_; }
    // Accumulated impact speed beyond damageImpactSpeed, m/s; 0 when repaired.
    float damage() const { return damage_; }
    // The driver held the brakes at the last physics step: the pedal that
    // brakes (the throttle in reverse) or the handbrake past a light touch.
    // The hold of a car that may not be controlled does not count, so parked
    // and waiting cars show no brake lamps.
    bool braking() const { return braking_; }

    engine::RigidBody* rigid() const;
    // Every wheel collider of the car in hierarchy order (front and rear);
    // null / empty (with an error line) when the template lacks them.
    const std::vector<engine::WheelCollider*>& wheelColliders() const;
    // The rear wheel farthest to the car's left (local -x); null without rear wheels.
    engine::WheelCollider* rearLeftWheel() const;

    // ---- Hooks -----------------------------------------------------------------------
    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<VehicleController>& type);

private:
    void findParts() const;
    void clearDamage();
    VehicleInput effectiveInput() const;
    struct DrivenWheels {
        int count = 0;
        float rpm = 0.0f;      // mean
        float radius = 0.35f;  // mean, metres
    };
    // The driven wheels as the step begins: the gear and the torques read
    // the same ones (nothing between them turns a wheel).
    DrivenWheels drivenWheels() const;
    void updateGear(const VehicleInput& pedals, const DrivenWheels& driven);
    float steerLimit() const;
    void applySteering(float steer, float stepSeconds);
    void applyWheelTorques(const VehicleInput& pedals, int drivenCount);
    void applyTractionAssist(float stepSeconds);
    bool isDrivenAxle(bool front) const;
    static float tyreTorqueLimit(const engine::WheelCollider& wheel, float requested);

    mutable engine::RigidBody* body_ = nullptr;
    mutable std::vector<engine::WheelCollider*> wheels_;
    mutable std::vector<bool> frontWheel_;
    mutable std::vector<float> wheelMass_;  // each wheel's own mass from the template, kg
    mutable float frontAxleZ_ = 1.3f;  // body-local, metres
    mutable float rearAxleZ_ = -1.3f;
    mutable bool partsFound_ = false;

    TorqueCurve curve_{idleRpm, peakTorqueRpm, maxEngineRpm};
    Gearbox gearbox_;
    float engineRpm_ = 0.0f;
    float steerAngle_ = 0.0f;
    float damage_ = 0.0f;
    bool repairRequested_ = false;  // cleared by the step that repairs
    bool reverseArmed_ = false;  // the brake was released at a standstill
    bool braking_ = false;
};

}  // namespace vehicle
