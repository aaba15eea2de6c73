#pragma once
// The neon underglow of one car: the alternatives listed in the car template
// (`neon`), hidden at creation. At most one shows: the index stored under the
// car's root name + "SelectedNeon" (CarAddOnChoice).
//
// Alternative i is tied to a colour: 0 red, 1 green, 2 blue, 3 yellow,
// 4 orange, 5 white. Showing one through Upgrade() also stores 1 under root
// name + that colour's suffix, which keeps the colour bought for this car for
// good; the suffixes are fields so a scene can rename them.

#include "engine/Component.h"

#include <optional>
#include <string>
#include <vector>

class CarAddOnChoice;
class TX_VehicleUpgrade_Neon;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_NeonManager : public engine::Component {
public:
    std::vector<engine::Ref<TX_VehicleUpgrade_Neon>> neon;
    int selectedIndex = -1;
    std::string red = "Neon_Red";
    std::string green = "Neon_Green";
    std::string blue = "Neon_Blue";
    std::string white = "Neon_White";
    std::string orange = "Neon_Orange";
    std::string yellow = "Neon_Yellow";

    void Initialize() { CheckUpgrades(); }
    void CheckUpgrades();
    void Upgrade(int index);

    // The colour suffix tied to alternative index 0..5; none for any other.
    std::optional<std::string> colorSuffix(int index) const;
    bool isChoice(int index) const;

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_NeonManager>& type);

private:
    CarAddOnChoice choice() const;
    // Gathers and hides the alternatives, once: at creation, or before the
    // first use when TX_ModApplier (on the car's root) comes first.
    void gather();

    bool gathered_ = false;
};
