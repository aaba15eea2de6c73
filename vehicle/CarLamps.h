#pragma once
// Switches a car's own lamps, on the car's root next to the controller:
//   headlamps follow the low-beam flag (VehicleController::lowBeamHeadlightsOn):
//     every spot light in the car's hierarchy is enabled while the flag is on,
//     and the head-lamp slot of the body's mesh renderer glows;
//   tail lamps glow dim red always and bright red while the car brakes
//     (VehicleController::braking()), bright enough to bloom where the quality
//     level draws bloom.
// Only the body's mesh renderer (the one on the root) is touched; a slot
// index past its materials is left alone. The controller is read after every
// frame's updates, so the lamps follow it on the same frame.

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class VehicleController;

class CarLamps : public engine::Component {
public:
    int headLampSlot = 2;                                  // material slot of the headlamps on the root's mesh
    engine::Color headLampGlow{1.0f, 0.95f, 0.8f, 1.0f};   // emission while the headlamps are on
    int tailLampSlot = 3;                                  // material slot of the tail lamps
    engine::Color tailLampGlow{0.22f, 0.0f, 0.0f, 1.0f};   // emission while not braking
    engine::Color brakeLampGlow{1.8f, 0.22f, 0.12f, 1.0f}; // emission while braking

    void onLateFrame() override;

    static void describe(engine::TypeBuilder<CarLamps>& type);

private:
    struct Shown {
        bool headlamps = false;
        bool braking = false;
        bool operator==(const Shown&) const = default;
    };
    void show(Shown state);
    static void glow(engine::MeshRenderer& body, int slot, engine::Color emission);

    std::optional<Shown> shown_;  // the state last shown; none before the first frame
    engine::Ref<VehicleController> car_;  // looked up while missing
};

}  // namespace vehicle
