/*
 * Copies a car's state into a sample buffer on each physics step, or plays that buffer back onto
 * the car. The two modes exclude each other, as each start call first stops the other mode. The
 * buffer is cleared only when a new recording begins, so one recording can be replayed repeatedly.
 * A replay holds the car's body kinematic, and stopReplay() is what gives it back.
 */
#include "vehicle/Recorder.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/VehicleSceneManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vehicle {

void Recorder::onCreate() {
    // A negative or NaN length fails this comparison and counts as 0.
    const float seconds = maximumSeconds > 0.0f ? maximumSeconds : 0.0f;
    // One place per fixed step, plus one for the stopping sample: a minute at 50 steps a second
    // needs 3,001.
    steps_.reserve(static_cast<std::size_t>(std::ceil(seconds / engine::Time::kFixedDeltaTime)) + 1);
}

void Recorder::toggleRecording() {
    if (recording_)
        stopRecording();
    else
        startRecording();
}

void Recorder::toggleReplay() {
    if (replaying_)
        stopReplay();
    else
        startReplay();
}

void Recorder::startRecording() {
    if (recording_) return;
    if (replaying_) stopReplay();
    engine::SceneObject* target = car.get();
    if (target == nullptr) target = VehicleSceneManager::instance(engine()).activePlayerObject();
    if (target == nullptr) {
        engine::Log::warning("Recorder: no car to record", &object());
        return;
    }
    // Clearing keeps the reserved capacity, which later serves as the recording's limit. It
    // happens after the target check, so a start that finds no car leaves the old samples intact.
    steps_.clear();
    recordedCar_ = target;
    recording_ = true;
    engine::Log::info("Recording started: " + target->name(), &object());
}

void Recorder::stopRecording() {
    if (!recording_) return;
    // Without the capacity test, a push onto a full buffer would reallocate it and raise the very
    // limit it is measured against.
    if (engine::SceneObject* target = recordedCar_.get(); target != nullptr && steps_.size() < steps_.capacity())
        sample(*target);
    recording_ = false;
    engine::Log::info("Recording stopped: " + std::to_string(steps_.size()) + " samples", &object());
}

void Recorder::startReplay() {
    if (replaying_) return;
    if (recording_) stopRecording();
    engine::SceneObject* target = recordedCar_.get();
    if (target == nullptr || steps_.empty()) {
        engine::Log::warning(target == nullptr ? "Recorder: the recorded car is gone; nothing to replay"
                                               : "Recorder: nothing recorded to replay",
                             &object());
        return;
    }
    if (engine::RigidBody* body = target->getComponent<engine::RigidBody>()) {
        // Read before it is overwritten, because releaseBody() restores this value.
        bodyWasKinematic_ = body->isKinematic;
        body->isKinematic = true;
    }
    place(*target, steps_.front());
    // Sample 0 was placed just above, so the first physics step continues with sample 1.
    nextReplayStep_ = 1;
    replaying_ = true;
    engine::Log::info("Replay started", &object());
}

void Recorder::stopReplay() {
    if (!replaying_) return;
    releaseBody();
    replaying_ = false;
    engine::Log::info("Replay stopped", &object());
}

void Recorder::onPhysicsStep() {
    engine::SceneObject* target = recordedCar_.get();
    if (recording_) {
        if (target == nullptr) {
            engine::Log::warning("Recorder: the recorded car is gone; recording stopped", &object());
            recording_ = false;
        } else if (steps_.size() + 1 >= steps_.capacity()) {
            // The last place is kept for the stopping sample.
            engine::Log::warning("Recorder: the recording is full; recording stopped", &object());
            // With 5 places, four hook calls fill four of them and the fifth call ends up here,
            // where stopping stores the last sample.
            stopRecording();
        } else {
            sample(*target);
        }
    }
    if (replaying_) {
        // The replay ends one step after the last sample was placed, so the world has a step to
        // bring the kinematic body onto that pose before it is released.
        if (target == nullptr || nextReplayStep_ >= steps_.size()) {
            stopReplay();
            return;
        }
        place(*target, steps_[nextReplayStep_++]);
    }
}

void Recorder::sample(const engine::SceneObject& target) {
    const engine::Transform& pose = target.transform();
    Step step{pose.position(), pose.rotation(), {}, {}};
    // A car without a body is still recorded, with both velocities left at zero.
    if (const engine::RigidBody* body = target.getComponent<engine::RigidBody>()) {
        step.velocity = body->velocity();
        step.angularVelocity = body->angularVelocity();
    }
    steps_.push_back(step);
}

// The body is kinematic here, so the world reads this placement before the
// step and moves the body onto it.
void Recorder::place(engine::SceneObject& target, const Step& step) {
    target.transform().setPositionAndRotation(step.position, step.rotation);
}

void Recorder::releaseBody() {
    engine::SceneObject* target = recordedCar_.get();
    engine::RigidBody* body = target != nullptr ? target->getComponent<engine::RigidBody>() : nullptr;
    if (body == nullptr || steps_.empty()) return;
    // nextReplayStep_ is at least 1 once a replay has started, so this is the sample placed last.
    // A replay stopped early, after sample 7, lets the car go on with the velocities of sample 7.
    const Step& last = steps_[std::min(nextReplayStep_, steps_.size()) - 1];
    body->isKinematic = bodyWasKinematic_;
    body->setVelocity(last.velocity);
    body->setAngularVelocity(last.angularVelocity);
}

void Recorder::describe(engine::TypeBuilder<Recorder>& type) {
    // The whole recording is reserved up front, one step per fixed step: an
    // hour is 180,001 steps (about 10 MB).
    type.field("car", &Recorder::car).field("maximumSeconds", &Recorder::maximumSeconds).range(0.0, 3600.0);
}

}  // namespace vehicle
