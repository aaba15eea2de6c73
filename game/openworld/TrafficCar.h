#pragma once
// One ambient car of the open world, on the car's root object beside the
// vehicle package's AI driver and VehicleController. The AI driver follows
// the car's route at town speed; this component adds what traffic needs on
// top: it keeps its distance behind whatever is ahead in its lane (the
// TrafficManager tells it what that is, every physics step), it stops for a
// moment after a hard hit and then carries on, and it notices when it is
// stuck (standing still with nothing ahead, or on its side) so the manager can
// put it back on its route out of the player's sight.
//
// A traffic car is neither the player's car, nor a police car, nor a mission
// car: its object is tagged "Traffic" and it carries no speed detector.
//
// Units: metres, seconds, km/h for speeds unless a name says otherwise.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
struct Collision;
}  // namespace engine

namespace vehicle {
class AIDriver;
class VehicleController;
}  // namespace vehicle

class TrafficCar : public engine::Component {
public:
    static constexpr const char* kTag = "Traffic";

    // ---- Settings ------------------------------------------------------------
    float townSpeed = 45.0f;            // km/h on an open road
    // Centre-to-centre distance at which the car comes to rest behind a car
    // ahead: a car length and a few metres of air.
    float standstillGap = 8.0f;
    float brakingDeceleration = 4.0f;   // m/s^2 the car plans to stop with
    float hardHitSpeed = 4.0f;          // m/s of impact speed that knocks the car out for a moment
    float knockedSeconds = 2.0f;        // stands still this long after a hard hit
    float stuckSeconds = 8.0f;          // still for this long with nothing ahead: stuck

    // The highest speed (km/h) from which the car can still come to rest
    // standstillGap behind an obstacle `gap` metres ahead (centre to centre)
    // that moves on at obstacleSpeed (km/h along this car's heading, 0 or
    // more). Zero at or inside the standstill gap; never above townSpeed.
    float safeSpeedBehind(float gap, float obstacleSpeed) const;

    // What is ahead in the lane this step: the nearest obstacle's gap and
    // speed (as for safeSpeedBehind), or nothing (clearAhead).
    void obstacleAhead(float gap, float obstacleSpeed);
    void clearAhead();

    bool isKnockedOut() const { return knockedTimer_ > 0.0f; }
    bool isStuck() const { return stillTimer_ >= stuckSeconds; }
    // Back on the road after the manager moved it: not knocked, not stuck.
    void resetAfterRespawn();

    static bool isTrafficCar(const engine::SceneObject& object);

    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<TrafficCar>& type);

private:
    void takeCar();

    engine::Ref<vehicle::VehicleController> car_;
    engine::Ref<vehicle::AIDriver> driver_;
    float knockedTimer_ = 0.0f;  // seconds left standing after a hard hit
    float stillTimer_ = 0.0f;    // seconds standing still for no reason
    bool waiting_ = false;       // held back by an obstacle ahead this step
};
