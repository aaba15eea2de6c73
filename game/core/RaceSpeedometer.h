#pragma once
// The HUD's speedometer: the player car's ground speed in km/h and its gear,
// read after every frame's updates from the car the race manager spawned.
// Additive to the race HUD: it writes only its own two labels, which show
// nothing while no car is spawned. Both labels are authored and may be empty.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/ValueText.h"

#include <string>

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class RaceSpeedometer : public engine::Component {
public:
    engine::Ref<engine::Text> speedText;  // "87 km/h"
    engine::Ref<engine::Text> gearText;   // "3", "R" in reverse

    // The read-outs' texts. Speed is rounded to whole km/h (negative input
    // reads 0); gear 1..N reads its number, -1 "R", 0 (no gear) "N".
    static std::string speedLabel(float kilometresPerHour);
    static std::string gearLabel(int gear);

    void onLateFrame() override;

    static void describe(engine::TypeBuilder<RaceSpeedometer>& type);

private:
    engine::ValueText<int> shownSpeed_;
    engine::ValueText<int> shownGear_;
};
