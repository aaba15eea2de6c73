/*
 * Puts a player car that has come to rest back on a pose recorded while it was driving well.
 * Physics steps time how long the car has been still and record poses; frames handle the reset
 * input and the button's visibility. Both ways of using a reset depend on canReset(). Two poses
 * are kept, and a reset uses the older one, which lies further from the place where the car got
 * stuck.
 */
#include "game/core/StuckCarReset.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/TX_GameplayManager.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace {

// The car's up axis must be this close to world up (cosine) for an upright pose.
constexpr float kUprightCosine = 0.9f;

// Degrees about the up axis, measured from +z towards +x: (0,0,1) gives 0 and (1,0,0) gives 90.
float headingOf(engine::Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Height is left out, so a car dropping straight down counts as still.
float horizontalLength(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

vehicle::VehicleController* StuckCarReset::playerCar() {
    TX_GameplayManager* race = TX_GameplayManager::Instance();
    return race != nullptr ? race->currentPlayerCar.get() : nullptr;
}

bool StuckCarReset::drivingWell(const vehicle::VehicleController& car) const {
    const engine::RigidBody* body = car.rigid();
    if (body == nullptr) return false;
    if (horizontalLength(body->velocity()) <= stillSpeed) return false;
    // A cosine of 0.9 allows a tilt of about 26 degrees.
    if (engine::dot(car.object().transform().up(), engine::Vec3(0.0f, 1.0f, 0.0f)) < kUprightCosine) return false;
    const auto& wheels = car.wheelColliders();
    if (wheels.empty()) return false;
    // One wheel off the ground, or one null entry, is enough to refuse the pose.
    for (const engine::WheelCollider* wheel : wheels)
        if (wheel == nullptr || !wheel->isGrounded()) return false;
    return true;
}

// Reads the body without a null check, so call it only after drivingWell() has returned true. That
// test also guarantees a horizontal speed from which a heading can be taken.
void StuckCarReset::sample(const vehicle::VehicleController& car) {
    const engine::Vec3 velocity = car.rigid()->velocity();
    // Facing the way it drove: the velocity's heading, turned round when reversing.
    engine::Vec3 facing{velocity.x, 0.0f, velocity.z};
    if (car.forwardSpeed() < 0.0f) facing = -facing;
    // The newer pose moves to the older slot before it is overwritten; swapping these two lines
    // would make both slots equal.
    samples_[0] = samples_[1];
    samples_[1] = Pose{car.object().transform().position(), headingOf(facing)};
    // The first sample fills both slots, so a reset is possible before a second one exists.
    if (!samples_[0]) samples_[0] = samples_[1];
    sinceSample_ = 0.0f;
}

void StuckCarReset::onPhysicsStep() {
    const vehicle::VehicleController* car = playerCar();
    if (car == nullptr || car->rigid() == nullptr) return;
    const float step = engine().time().fixedDeltaTime();
    const bool still = horizontalLength(car->rigid()->velocity()) < stillSpeed;
    // A single step at or above stillSpeed restarts the count from zero.
    stillFor_ = still ? stillFor_ + step : 0.0f;
    sinceSample_ += step;
    // The clock keeps running while the car drives badly, so once the interval has passed the
    // first good step is sampled at once.
    if (sinceSample_ >= sampleSeconds && drivingWell(*car)) sample(*car);
}

void StuckCarReset::onFrame() {
    if (engine().input().buttonDown(resetInputName)) ResetCar();
    // Runs after the input is handled, so a reset made in this frame already counts here. The
    // button is switched only when its state differs.
    if (engine::SceneObject* button = resetButton.get(); button != nullptr && button->activeSelf() != canReset())
        button->setActive(canReset());
}

bool StuckCarReset::canReset() const {
    const TX_GameplayManager* race = TX_GameplayManager::Instance();
    // Not before the start nor after the finish: the car is not the player's to move then.
    return race != nullptr && race->raceStarted && stillFor_ >= stillSeconds && samples_[0].has_value();
}

std::optional<StuckCarReset::Pose> StuckCarReset::resetPose() const { return samples_[0]; }

void StuckCarReset::ResetCar() {
    if (!canReset()) return;
    vehicle::VehicleController* car = playerCar();
    if (car == nullptr) return;
    const Pose pose = *samples_[0];
    if (engine::RigidBody* body = car->rigid()) {
        // Clearing both velocities stops the car from carrying its old motion into the new pose.
        body->setVelocity(engine::Vec3(0.0f));
        body->setAngularVelocity(engine::Vec3(0.0f));
    }
    // Only the heading is restored, so the car comes back level even if it was on its roof. The
    // lift raises it above the recorded position.
    car->object().transform().setPositionAndRotation(pose.position + engine::Vec3(0.0f, liftMetres, 0.0f),
                                                     engine::angleAxis(pose.headingDegrees, {0.0f, 1.0f, 0.0f}));
    engine::Log::info("Car reset to its last good pose");
    // Restarts the wait before another reset. The samples stay, so a car that gets stuck again
    // before a new sample returns to the same pose.
    stillFor_ = 0.0f;
}

void StuckCarReset::describe(engine::TypeBuilder<StuckCarReset>& type) {
    type.field("stillSpeed", &StuckCarReset::stillSpeed)
        .field("stillSeconds", &StuckCarReset::stillSeconds)
        .field("sampleSeconds", &StuckCarReset::sampleSeconds)
        .field("liftMetres", &StuckCarReset::liftMetres)
        .field("resetInputName", &StuckCarReset::resetInputName)
        .field("resetButton", &StuckCarReset::resetButton);
}
