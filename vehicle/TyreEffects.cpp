/*
 * Reads each wheel's ground contact every frame, reduces it to one slip value and passes skid
 * marks and smoke puffs on to the TyreTrails. A wheel's index is also its track number and its
 * place in puffsOwed_, so all three follow the controller's wheel order. Both components are
 * looked up through cached references, and nothing is emitted unless both are found.
 */
#include "vehicle/TyreEffects.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/TyreTrails.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace vehicle {
namespace {

constexpr float kSmokeLift = 0.15f;      // m above the contact point: the tyre's lower half
constexpr float kMarkLift = 0.02f;       // m above the road, clear of its surface
constexpr float kSmokeRiseSpeed = 0.6f;  // m/s upwards at birth
constexpr float kSmokeSpread = 0.9f;     // m/s sideways at birth, at most

float slipOf(const engine::WheelHit& hit) {
    return std::sqrt(hit.forwardSlip * hit.forwardSlip + hit.sidewaysSlip * hit.sidewaysSlip);
}

}  // namespace

void TyreEffects::onStart() {
    if (car() == nullptr)
        engine::Log::warning("TyreEffects on \"" + object().name() + "\" has no VehicleController; it stays off", &object());
    if (trails() == nullptr)
        engine::Log::warning("TyreEffects on \"" + object().name() + "\" has no TyreTrails; it stays off", &object());
}

void TyreEffects::onFrame() {
    const VehicleController* controller = car();
    engine::TyreTrails* target = trails();
    if (controller == nullptr || target == nullptr) return;
    const float seconds = engine().time().deltaTime();
    const auto& wheels = controller->wheelColliders();
    // Only newly added places start at zero; the others keep the fraction left from the last
    // frame.
    puffsOwed_.resize(wheels.size(), 0.0f);
    engine::WheelHit hit;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const int track = static_cast<int>(i);
        if (!wheels[i]->getGroundHit(hit)) {
            target->skidMarks().lift(track);
            // The fraction is dropped, so a wheel that lands again starts counting from nothing.
            puffsOwed_[i] = 0.0f;
            continue;
        }
        const float slip = slipOf(hit);
        // The mark's strength runs from 0 at the threshold to 1 at twice the threshold plus 0.2.
        // With the default 0.3 it is full at 0.8, and a slip of 0.55 gives half. The added 0.2
        // keeps the range open when the threshold is 0.
        if (slip > skidSlipStart)
            target->skidMarks().lay(track, hit.point + hit.normal * kMarkLift, hit.sidewaysDir, 0.5f * markWidth,
                                    engine::inverseLerp(skidSlipStart, 2.0f * skidSlipStart + 0.2f, slip));
        else
            target->skidMarks().lift(track);

        const float amount = engine::inverseLerp(smokeSlipStart, smokeSlipFull, slip);
        // The negated test also catches a NaN slip, which would otherwise be added to puffsOwed_
        // and stay there over the following frames.
        if (!(slip > smokeSlipStart)) {
            puffsOwed_[i] = 0.0f;
            continue;
        }
        // At 60 frames a second, a full slide at 28 puffs a second owes about 0.47 per frame: the
        // first puff leaves on the third frame and 0.4 is carried on.
        puffsOwed_[i] += smokePerSecond * amount * seconds;
        for (; puffsOwed_[i] >= 1.0f; puffsOwed_[i] -= 1.0f) {
            const engine::Vec3 velocity = hit.normal * kSmokeRiseSpeed +
                                          (hit.sidewaysDir * jitter() + hit.forwardDir * jitter()) * kSmokeSpread;
            // The life varies between 0.6 and 1 times smokeSeconds, so 1.44 to 2.4 s by default.
            target->smoke().emit(hit.point + hit.normal * kSmokeLift, velocity, smokeSeconds * (0.8f + 0.2f * jitter()));
        }
    }
}

VehicleController* TyreEffects::car() const {
    if (!car_) car_ = object().getComponent<VehicleController>();
    return car_.get();
}

engine::TyreTrails* TyreEffects::trails() const {
    if (!trails_) trails_ = object().getComponent<engine::TyreTrails>();
    return trails_.get();
}

// The state must not be zero, since xorshift maps zero to itself; a nonzero start never gets
// there.
float TyreEffects::jitter() {
    // xorshift32: cheap, and the same slide gives the same smoke on every run.
    jitterState_ ^= jitterState_ << 13;
    jitterState_ ^= jitterState_ >> 17;
    jitterState_ ^= jitterState_ << 5;
    // The upper 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, and the
    // subtraction moves that to -1 to just under 1.
    return static_cast<float>(jitterState_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void TyreEffects::describe(engine::TypeBuilder<TyreEffects>& type) {
    type.field("smokeSlipStart", &TyreEffects::smokeSlipStart)
        .field("smokeSlipFull", &TyreEffects::smokeSlipFull)
        .field("smokePerSecond", &TyreEffects::smokePerSecond)
        .range(0.0, 500.0)
        .field("smokeSeconds", &TyreEffects::smokeSeconds)
        .range(0.1, 30.0)
        .field("skidSlipStart", &TyreEffects::skidSlipStart)
        .field("markWidth", &TyreEffects::markWidth)
        .range(0.0, 2.0);
}

}  // namespace vehicle
