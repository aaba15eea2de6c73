#pragma once
// The spoilers of one car: every TX_VehicleUpgrade_Spoiler on this object and
// its descendants, hidden ones included, gathered and hidden at creation. At
// most one shows: the index stored under the car's root name +
// "SelectedSpoiler" (CarAddOnChoice). Only that stored choice counts as
// bought, so choosing another spoiler gives the earlier one up.
//
// Paint(color) (from TX_ModHandler::Paint while paintSpoilers is set) paints
// every spoiler, shown or not, with the colour unscaled.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class CarAddOnChoice;
class TX_VehicleUpgrade_Spoiler;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_SpoilerManager : public engine::Component {
public:
    std::vector<engine::Ref<TX_VehicleUpgrade_Spoiler>> spoiler;
    int selectedIndex = -1;
    bool paintSpoilers = true;

    void Initialize() { CheckUpgrades(); }
    void CheckUpgrades();
    void Upgrade(int index);
    void Paint(engine::Color color);

    // Whether index is -1 or one of the gathered spoilers.
    bool isChoice(int index) const;
    // Root name + "SelectedSpoiler".
    std::string selectionKey() const;

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_SpoilerManager>& type);

private:
    CarAddOnChoice choice() const;
    // Gathers and hides the alternatives, once: at creation, or before the
    // first use when TX_ModApplier (on the car's root) comes first.
    void gather();

    bool gathered_ = false;
};
