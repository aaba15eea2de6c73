#include "vehicle/DriftAutopilot.h"

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace vehicle {
namespace {

constexpr float kSlideLostSpeed = 15.0f;  // km/h under which the slide counts as lost
constexpr float kRekickBelow = 0.75f;       // share of the target slip under which the handbrake dabs
constexpr float kRekickSeconds = 0.25f;     // length of one dab
constexpr float kRekickInterval = 1.0f;     // seconds from one dab to the next at the soonest
constexpr float kHoldSteer = 0.5f;          // steer into the circle at the target slip
constexpr float kSteerPerDegree = 0.08f;    // counter-steer per degree of slip over the target

}  // namespace

void DriftAutopilot::onEnable() {
    PlayerCarInput* controls = object().getComponent<PlayerCarInput>();
    if (controls != nullptr && controls->enabled()) {
        controls->setEnabled(false);
        sidelinedControls_ = controls;
    }
}

void DriftAutopilot::onDisable() {
    if (PlayerCarInput* controls = sidelinedControls_.get()) controls->setEnabled(true);
    sidelinedControls_ = nullptr;
    phase_ = Phase::BuildSpeed;
}

void DriftAutopilot::onPhysicsStep() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    VehicleController* car = car_.get();
    if (car == nullptr || !car->canControl || car->rigid() == nullptr) return;

    // Rear-axle slip, negative while the tail swings the wrong way (out of
    // a circle turning the other way).
    const engine::Vec3 velocity = car->rigid()->velocity();
    const float direction = turnRight ? -1.0f : 1.0f;
    const float tailSide = direction * engine::dot(velocity, transform().right());
    const float slip = tailSide >= 0.0f ? car->rearSlipAngle() : -car->rearSlipAngle();
    const float speed = car->speed();

    const float step = engine().time().fixedDeltaTime();
    phaseLeft_ -= step;
    rekickLeft_ -= step;
    rekickWait_ -= step;
    VehicleInput input;
    switch (phase_) {
    case Phase::BuildSpeed:
        input.throttle = 1.0f;
        if (speed >= entrySpeed) {
            phase_ = Phase::Kick;
            phaseLeft_ = kickSeconds;
        }
        break;
    case Phase::Kick:
        // Full lock into the turn with the rear locked throws the tail out.
        input.throttle = 0.5f;
        input.steer = -direction;
        input.handbrake = 1.0f;
        if (phaseLeft_ <= 0.0f) {
            phase_ = Phase::Hold;
            phaseLeft_ = slideSeconds;
        }
        break;
    case Phase::Hold: {
        // Full throttle keeps the rear tyres spinning; the steering leans
        // into the circle below the target slip and eases off above it, and
        // a dab of handbrake swings the tail out again when the slip fades.
        const float slipError = slip - targetSlipAngle;
        input.throttle = speed > targetSpeed ? 0.6f : 1.0f;
        input.steer = -direction * engine::clamp(kHoldSteer - kSteerPerDegree * slipError, -1.0f, 1.0f);
        if (slip < kRekickBelow * targetSlipAngle && rekickWait_ <= 0.0f) {
            rekickLeft_ = kRekickSeconds;
            rekickWait_ = kRekickInterval;
        }
        input.handbrake = rekickLeft_ > 0.0f ? 1.0f : 0.0f;
        if (speed < kSlideLostSpeed) phase_ = Phase::BuildSpeed;
        if (slideSeconds > 0.0f && phaseLeft_ <= 0.0f) {
            phase_ = Phase::Recover;
            phaseLeft_ = recoverSeconds;
        }
        break;
    }
    case Phase::Recover:
        // Wheels straight and a light throttle: the slide dies down.
        input.throttle = 0.3f;
        if (phaseLeft_ <= 0.0f) phase_ = Phase::BuildSpeed;
        break;
    }
    car->input = input;
}

void DriftAutopilot::describe(engine::TypeBuilder<DriftAutopilot>& type) {
    type.field("turnRight", &DriftAutopilot::turnRight)
        .field("targetSlipAngle", &DriftAutopilot::targetSlipAngle)
        .field("targetSpeed", &DriftAutopilot::targetSpeed)
        .field("entrySpeed", &DriftAutopilot::entrySpeed)
        .field("kickSeconds", &DriftAutopilot::kickSeconds)
        .field("slideSeconds", &DriftAutopilot::slideSeconds)
        .field("recoverSeconds", &DriftAutopilot::recoverSeconds);
}

}  // namespace vehicle
