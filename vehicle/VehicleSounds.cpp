/*
 * Turns the car's state into pitch and volume for two sounds, once a frame. onFrame() takes one
 * target level from the throttle and engine state and another from squealAmount(), smooths both
 * through follow() and writes the results to the sources. The smoothed levels carry over from
 * frame to frame. Without a car the whole update is skipped; without a source, only that source's
 * half.
 */
#include "vehicle/VehicleSounds.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

constexpr float kSquealPitchRange = 0.2f;  // the squeal rises by this much at full slide

// Moves level towards target with the time constant, over seconds.
float follow(float level, float target, float seconds, float timeConstant) {
    // The negated test also catches NaN, and keeps a zero constant out of the division below.
    if (!(timeConstant > 0.0f)) return target;
    // The exponential makes the fade independent of the frame rate. With a constant of 0.08 s, a
    // 0.016 s frame leaves exp(-0.2), about 82%, of the gap to the target.
    return target + (level - target) * std::exp(-seconds / timeConstant);
}

}  // namespace

float VehicleSounds::enginePitchFor(float rpm) const {
    if (!(engineClipRpm > 0.0f) || !(rpm >= 0.0f)) return minEnginePitch;
    // std::clamp needs an upper bound no lower than its lower one, hence the inner max for crossed
    // settings. By default 5400 rpm gives 2.0, and 600 rpm gives 0.22, raised to 0.3.
    return std::clamp(rpm / engineClipRpm, minEnginePitch, std::max(minEnginePitch, maxEnginePitch));
}

float VehicleSounds::squealAmount() const {
    const VehicleController* controller = car();
    if (controller == nullptr) return 0.0f;
    // The largest slip of the grounded wheels. A square root is rounded
    // correctly and never falls as its argument grows, so the root of the
    // largest square is the largest root, bit for bit: one root, not one a wheel.
    float slipSquared = 0.0f;
    engine::WheelHit hit;
    for (const engine::WheelCollider* wheel : controller->wheelColliders())
        if (wheel->getGroundHit(hit))
            slipSquared = std::max(slipSquared, hit.forwardSlip * hit.forwardSlip + hit.sidewaysSlip * hit.sidewaysSlip);
    const float slip = std::sqrt(slipSquared);
    // Without a rising range there is nothing to divide by, so the squeal becomes a plain switch
    // at squealSlipStart.
    if (!(squealSlipFull > squealSlipStart)) return slip >= squealSlipStart ? 1.0f : 0.0f;
    // By default a slip of 0.4 gives (0.4 - 0.2) / 0.4 = 0.5.
    return engine::clamp01((slip - squealSlipStart) / (squealSlipFull - squealSlipStart));
}

void VehicleSounds::onStart() {
    if (car() == nullptr) reportMissing("a VehicleController on its object");
    if (!engineSound) reportMissing("an engine sound source");
    if (!tyreSqueal) reportMissing("a tyre squeal source");
}

void VehicleSounds::onFrame() {
    const VehicleController* controller = car();
    if (controller == nullptr) return;
    const float seconds = engine().time().deltaTime();
    if (engine::AudioSource* source = engineSound.get()) {
        const float throttle = engine::clamp01(controller->input.throttle);
        // With idleVolume at 0.45, half throttle aims for 0.45 + 0.55 x 0.5 = 0.725. Switching the
        // engine off only moves the target to 0, so the loop fades out through follow().
        const float target = controller->engineRunning ? idleVolume + (1.0f - idleVolume) * throttle : 0.0f;
        engineLevel_ = follow(engineLevel_, target, seconds, responseSeconds);
        source->setPitch(enginePitchFor(controller->engineRpm()));
        source->setVolume(engineVolume * engineLevel_);
    }
    if (engine::AudioSource* source = tyreSqueal.get()) {
        squealLevel_ = follow(squealLevel_, squealAmount(), seconds, responseSeconds);
        // Centred on the clip's own pitch: 0.9 at no squeal, 1.1 at full.
        source->setPitch(1.0f - 0.5f * kSquealPitchRange + kSquealPitchRange * squealLevel_);
        source->setVolume(squealVolume * squealLevel_);
    }
}

VehicleController* VehicleSounds::car() const {
    if (!car_) car_ = object().getComponent<VehicleController>();
    return car_.get();
}

void VehicleSounds::reportMissing(const char* what) const {
    engine::Log::warning("VehicleSounds on \"" + object().name() + "\" lacks " + what + "; that sound stays off",
                         &object());
}

void VehicleSounds::describe(engine::TypeBuilder<VehicleSounds>& type) {
    type.field("engineSound", &VehicleSounds::engineSound)
        .field("tyreSqueal", &VehicleSounds::tyreSqueal)
        .field("engineClipRpm", &VehicleSounds::engineClipRpm)
        .field("minEnginePitch", &VehicleSounds::minEnginePitch)
        .field("maxEnginePitch", &VehicleSounds::maxEnginePitch)
        .field("engineVolume", &VehicleSounds::engineVolume)
        .field("idleVolume", &VehicleSounds::idleVolume)
        .field("squealSlipStart", &VehicleSounds::squealSlipStart)
        .field("squealSlipFull", &VehicleSounds::squealSlipFull)
        .field("squealVolume", &VehicleSounds::squealVolume)
        .field("responseSeconds", &VehicleSounds::responseSeconds);
}

}  // namespace vehicle
