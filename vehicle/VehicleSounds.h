#pragma once
// The car's own sounds, driven from the car model each frame: an engine loop
// whose pitch follows the engine speed and whose volume follows the throttle,
// and a tyre squeal whose volume (and a little of its pitch) follows how hard
// the tyres slide. On the car's root beside its VehicleController.
//
// The two audio sources are set up in the car template (clip, loop, play on
// creation, 3D distances) on objects of their own, usually near the engine
// and the rear axle, and are named here by reference; this component writes
// only their pitch and volume. A missing source is reported once and its
// sound is skipped.
//
// Engine: pitch = engine rpm / engineClipRpm (the speed the loop was recorded
// at), within minEnginePitch..maxEnginePitch; volume = engineVolume x
// (idleVolume + (1 - idleVolume) x throttle), silent while the engine is off.
// Squeal: the largest tyre slip of the grounded wheels, combined from the
// forward slip ratio and the slip angle (radians), rises from
// squealSlipStart to squealSlipFull to give 0..1; volume = squealVolume x that.
// Both volumes follow their targets with a time constant of responseSeconds
// of game time, so they swell instead of clicking.

#include "engine/Component.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class VehicleController;

class VehicleSounds : public engine::Component {
public:
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> tyreSqueal;

    float engineClipRpm = 2700.0f;  // the speed the EngineLoop clip was made at (90 Hz firing)
    float minEnginePitch = 0.3f;
    float maxEnginePitch = 2.8f;
    float engineVolume = 0.8f;
    float idleVolume = 0.45f;       // share of engineVolume with the throttle released
    float squealSlipStart = 0.2f;
    float squealSlipFull = 0.6f;
    float squealVolume = 0.7f;
    float responseSeconds = 0.08f;

    float enginePitchFor(float rpm) const;
    // 0..1 from the car's wheels this step; 0 when none touches the ground.
    float squealAmount() const;

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<VehicleSounds>& type);

private:
    VehicleController* car() const;
    void reportMissing(const char* what) const;

    float engineLevel_ = 0.0f;  // smoothed volumes before scaling
    float squealLevel_ = 0.0f;
    mutable engine::Ref<VehicleController> car_;  // looked up once, by car()
};

}  // namespace vehicle
