#pragma once
// A flat shadow sprite under a car. The shadow object is a child of the car;
// each frame it lies flat under the rear-left wheel, lowered by twice that
// wheel's suspension travel, turned with the car's yaw and then centred on
// the car 0.9 m lower. It hides while the car tilts too far: |z| of the car's
// rotation quaternion above 0.35 or |x| above 0.4 (quaternion components, not
// angles).

#include "engine/Component.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
}

class TX_VehicleShadow : public engine::Component {
public:
    static constexpr float kMaxRollComponent = 0.35f;   // |q.z|
    static constexpr float kMaxPitchComponent = 0.4f;   // |q.x|
    static constexpr float kDropBelowCar = 0.9f;        // metres

    engine::Ref<vehicle::VehicleController> carController;  // among the parents, at start
    engine::Ref<engine::MeshRenderer> meshRenderer;         // on the same object, at start

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_VehicleShadow>& type);
};
