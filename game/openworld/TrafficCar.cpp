/*
 * Manages a traffic car's speed limit, its recovery from hard hits and its stillTimer_. Outside
 * code reports the road through obstacleAhead and clearAhead, which set the AI driver's limit and
 * waiting_; onCollisionEnter takes control away and onPhysicsStep gives it back. waiting_ links
 * the two halves, since an upright car held back by an obstacle must not be timed as standing for
 * no reason.
 */
#include "game/openworld/TrafficCar.h"

#include "engine/Engine.h"
#include "engine/Units.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "vehicle/AIDriver.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStandingKmh = 2.0f;       // slower than this counts as standing still
constexpr float kUprightCosine = 0.5f;     // the roof more than 60 degrees off the sky: on its side
}  // namespace

bool TrafficCar::isTrafficCar(const engine::SceneObject& object) { return object.getComponent<TrafficCar>() != nullptr; }

void TrafficCar::onCreate() { takeCar(); }

void TrafficCar::takeCar() {
    // Looked up while empty, and from the later entry points too, so a component added after
    // onCreate is still picked up.
    if (!car_) car_ = object().getComponent<vehicle::VehicleController>();
    if (!driver_) driver_ = object().getComponent<vehicle::AIDriver>();
}

float TrafficCar::safeSpeedBehind(float gap, float obstacleSpeed) const {
    const float room = gap - standstillGap;
    if (room <= 0.0f) return 0.0f;
    // v^2 = u^2 + 2 a s: the speed that sheds down to the obstacle's own
    // within the room left.
    const float obstacle = std::max(obstacleSpeed, 0.0f) / engine::kKmhPerMetrePerSecond;
    // With a standstill gap of 4 m, braking at 4 m/s^2 and a stopped obstacle 12 m ahead, room is
    // 8 m and the speed sqrt(2 * 4 * 8) = 8 m/s, or 28.8 km/h before the townSpeed cap.
    const float safe = std::sqrt(obstacle * obstacle + 2.0f * brakingDeceleration * room) * engine::kKmhPerMetrePerSecond;
    return std::min(safe, townSpeed);
}

void TrafficCar::obstacleAhead(float gap, float obstacleSpeed) {
    takeCar();
    const float safe = safeSpeedBehind(gap, obstacleSpeed);
    // An obstacle far enough off to allow town speed does not count as waiting.
    waiting_ = safe < townSpeed;
    if (vehicle::AIDriver* driver = driver_.get()) {
        driver->limitSpeed = true;
        driver->speedLimit = safe;
    }
}

void TrafficCar::clearAhead() {
    takeCar();
    waiting_ = false;
    if (vehicle::AIDriver* driver = driver_.get()) {
        driver->limitSpeed = true;
        driver->speedLimit = townSpeed;
    }
}

void TrafficCar::resetAfterRespawn() {
    takeCar();
    knockedTimer_ = 0.0f;
    stillTimer_ = 0.0f;
    if (vehicle::VehicleController* car = car_.get()) {
        // Clearing knockedTimer_ cancels the countdown that would return control, so it is
        // returned here.
        car->setCanControl(true);
        car->repair();
    }
}

void TrafficCar::onCollisionEnter(const engine::Collision& collision) {
    if (engine::magnitude(collision.relativeVelocity) < hardHitSpeed) return;
    takeCar();
    // A further hard hit starts the full time again.
    knockedTimer_ = knockedSeconds;
    // Out of the AI driver's hands: the car coasts and holds itself on the
    // brakes once slow.
    if (vehicle::VehicleController* car = car_.get()) car->setCanControl(false);
}

void TrafficCar::onPhysicsStep() {
    takeCar();
    vehicle::VehicleController* car = car_.get();
    if (car == nullptr) return;
    const float step = engine().time().fixedDeltaTime();
    if (knockedTimer_ > 0.0f) {
        knockedTimer_ -= step;
        if (knockedTimer_ <= 0.0f) {
            knockedTimer_ = 0.0f;
            car->setCanControl(true);
        }
    }
    const bool onItsSide = transform().up().y < kUprightCosine;
    const bool standingForNoReason = !waiting_ && !isKnockedOut() && car->speed() < kStandingKmh;
    // For an upright car, one step of moving, waiting or being knocked out puts the time back to
    // zero; a car on its side gathers time regardless of those.
    stillTimer_ = onItsSide || standingForNoReason ? stillTimer_ + step : 0.0f;
}

void TrafficCar::describe(engine::TypeBuilder<TrafficCar>& type) {
    type.field("townSpeed", &TrafficCar::townSpeed)
        .field("standstillGap", &TrafficCar::standstillGap)
        .field("brakingDeceleration", &TrafficCar::brakingDeceleration)
        .field("hardHitSpeed", &TrafficCar::hardHitSpeed)
        .field("knockedSeconds", &TrafficCar::knockedSeconds)
        .field("stuckSeconds", &TrafficCar::stuckSeconds);
}
