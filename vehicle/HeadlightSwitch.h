#pragma once
// Turns a car's headlamps on and off with its low-beam flag
// (VehicleController::lowBeamHeadlightsOn): every spot light in the car's
// hierarchy is enabled while the flag is on, and the lamp slot of the body's
// mesh renderer glows. Sits on the car's root next to the controller; the
// flag is read after every frame's updates, so the lamps follow it on the
// same frame.

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class HeadlightSwitch : public engine::Component {
public:
    int lampSlot = 2;                                // material slot of the lamps on the root's mesh
    engine::Color lampGlow{1.0f, 0.95f, 0.8f, 1.0f};  // emission while on

    void onLateFrame() override;

    static void describe(engine::TypeBuilder<HeadlightSwitch>& type);

private:
    void apply(bool on);

    std::optional<bool> applied_;  // the state last applied; none before the first frame
};

}  // namespace vehicle
