#pragma once
// The sirens of one car: every TX_VehicleUpgrade_Siren on an active object
// among this object and its descendants, gathered and hidden at creation. At
// most one shows (and flashes and sounds): the index stored under the car's
// root name + "SelectedSiren" (CarAddOnChoice). Only that stored choice
// counts as bought, so choosing another siren gives the earlier one up.

#include "engine/Component.h"

#include <string>
#include <vector>

class CarAddOnChoice;
class TX_VehicleUpgrade_Siren;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_SirenManager : public engine::Component {
public:
    std::vector<engine::Ref<TX_VehicleUpgrade_Siren>> sirens;
    int selectedIndex = -1;

    void Initialize() { CheckUpgrades(); }
    void CheckUpgrades();
    void Upgrade(int index);

    bool isChoice(int index) const;
    // Root name + "SelectedSiren".
    std::string selectionKey() const;

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_SirenManager>& type);

private:
    CarAddOnChoice choice() const;
    // Gathers and hides the alternatives, once: at creation, or before the
    // first use when TX_ModApplier (on the car's root) comes first.
    void gather();

    bool gathered_ = false;
};
