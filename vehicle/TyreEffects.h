#pragma once
// Smoke and skid marks from the car's sliding tyres. On the car's root beside
// its VehicleController and an engine TyreTrails, which holds, ages and caps
// what this emits. Each grounded wheel's slip (the forward slip ratio and
// the slip angle in radians, combined as VehicleSounds does for the squeal)
// is read every frame:
// - above smokeSlipStart it puffs smoke at its contact point, up to
//   smokePerSecond puffs a second at smokeSlipFull and beyond;
// - above skidSlipStart it lays a skid mark as wide as markWidth, darker the
//   harder it slides; below, or in the air, it lifts its mark.
// A grip tyre rolling straight stays under both thresholds, so a car that
// does not slide leaves nothing behind.

#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class TyreTrails;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class VehicleController;

class TyreEffects : public engine::Component {
public:
    float smokeSlipStart = 0.35f;
    float smokeSlipFull = 0.9f;
    float smokePerSecond = 28.0f;  // per wheel at full slide
    float smokeSeconds = 2.4f;     // a puff's life
    float skidSlipStart = 0.3f;
    float markWidth = 0.22f;       // m

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TyreEffects>& type);

private:
    VehicleController* car() const;
    engine::TyreTrails* trails() const;
    float jitter();  // -1..1, the game's random stream stays untouched

    std::vector<float> puffsOwed_;  // per wheel, fractional puffs carried over frames
    std::uint32_t jitterState_ = 0x2545f491u;
    mutable engine::Ref<VehicleController> car_;
    mutable engine::Ref<engine::TyreTrails> trails_;
};

}  // namespace vehicle
