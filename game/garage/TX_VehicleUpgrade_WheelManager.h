#pragma once
// The wheels of one car: fits a wheel of the catalogue TX_SelectableWheels
// through the vehicle package's wheel change (vehicle/WheelChange.h: the
// visible models of every wheel swapped, the colliders sized to the
// template's radius), and stores the choice under the car's root name +
// "SelectedWheel" (-1: the car's own wheels).
//
// An index outside the catalogue (a stored one or a chosen one), or a row
// without a wheel template, leaves the car's wheels as they are with one
// warning; a bad stored value is not rewritten.

#include "engine/Component.h"

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
}

class TX_VehicleUpgrade_WheelManager : public engine::Component {
public:
    // Found at creation on this object or its ancestors.
    engine::Ref<vehicle::VehicleController> carController;

    // Fits the stored wheel, if any.
    void Initialize();
    // Stores wheelIndex for this car and fits that catalogue wheel.
    void UpdateWheel(int wheelIndex);

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_WheelManager>& type);

private:
    // The catalogue row's wheel template, or null with a warning.
    const engine::Template* catalogueWheel(int wheelIndex) const;
    void fit(const engine::Template& wheel);
};
