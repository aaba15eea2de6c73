#pragma once
// A driver that keeps its car drifting in circles: it builds speed, kicks the
// rear out, then holds the slide with throttle and counter-steer around a
// target slip angle. It drives through VehicleInput like every other driver,
// so the car model does the rest (the scripted runs and the headless demo
// use it). While enabled it takes the wheel from the car's PlayerCarInput.
// Slides alternate with short straight runs, so each one ends and counts.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vehicle {

class PlayerCarInput;
class VehicleController;

class DriftAutopilot : public engine::Component {
public:
    bool turnRight = false;          // the direction of the circle
    float targetSlipAngle = 15.0f;   // degrees of slip to hold (the car counts 12 as drifting)
    float targetSpeed = 45.0f;       // km/h
    float entrySpeed = 50.0f;        // km/h from which it throws the car into a slide
    float kickSeconds = 0.6f;        // how long the handbrake and full lock start a slide
    // Each slide is held this long, then the car straightens up for
    // recoverSeconds before the next one (0 holds one slide for ever).
    float slideSeconds = 8.0f;
    float recoverSeconds = 3.0f;

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<DriftAutopilot>& type);

private:
    enum class Phase { BuildSpeed, Kick, Hold, Recover };

    engine::Ref<VehicleController> car_;
    Phase phase_ = Phase::BuildSpeed;
    float phaseLeft_ = 0.0f;   // seconds of the current kick, slide or recovery still to go
    float rekickLeft_ = 0.0f;  // seconds of the current handbrake dab still to go
    float rekickWait_ = 0.0f;  // seconds until the next dab may come
    engine::Ref<PlayerCarInput> sidelinedControls_;  // the player's controls it switched off
};

}  // namespace vehicle
