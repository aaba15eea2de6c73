#pragma once
// The player car's speed detector, beside the car's VehicleController on the
// car's root object. It keeps the car's speed (km/h, refreshed every frame)
// and reports each entry into a speed-trap post's zone to that post, which
// judges the speed once, at the entry. It logs every trigger zone the car
// enters, and the posts it leaves.

#include "engine/Component.h"

#include <vector>

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
}

class PoliceSpeedTrap;

class PlayerSpeedDetector : public engine::Component {
public:
    float currentSpeedKMH = 0.0f;  // km/h; stays 0 without a VehicleController
    engine::Ref<vehicle::VehicleController> carController;  // on this object, taken at start
    // Posts whose zone the car is inside: one entry per entry not yet matched
    // by an exit, so a post entered twice is listed twice.
    std::vector<engine::Ref<PoliceSpeedTrap>> activeTraps;

    float GetCurrentSpeedKMH() const { return currentSpeedKMH; }

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& zone) override;
    void onTriggerExit(engine::Collider& zone) override;

    static void describe(engine::TypeBuilder<PlayerSpeedDetector>& type);
};
