#pragma once
// What the three performance upgrades (engine, brake, handling) share: a
// level 0..5 that moves one value of the car's VehicleController linearly from
// the car's own value (the default) to a ceiling, and the per-car key the level
// is stored under. Each upgrade names its controller value, its key and its
// ceiling's default; the game's fields (`_engineLevel`, `defEngine`,
// `maxEngine`, ...) are these members under the upgrade's own names.
//
//   value = default + clamp(level / 5, 0, 1) * (ceiling - default)
//
// The default is the controller's value before any level is applied: it is
// taken at the component's creation or at its first UpdateStats(), whichever
// comes first, so a car whose applier runs before this component is created
// (the applier sits on the car's root, this on a child) still starts from its
// own value. A controller value above the ceiling lifts the ceiling to it,
// checked each frame (and before each application), so such a car keeps its
// own value at every level.

#include "engine/Component.h"

#include <string>

namespace vehicle {
class VehicleController;
}

class VehicleUpgradeStat : public engine::Component {
public:
    using ControllerValue = float vehicle::VehicleController::*;

    // The stored level; values above 5 are refused (the level keeps its
    // value), 5 and below, negative ones too, are taken.
    int level() const { return level_; }
    void setLevel(int level);

    float defaultValue() const { return default_; }
    float ceiling() const { return ceiling_; }
    void setCeiling(float ceiling) { ceiling_ = ceiling; }

    // The car's VehicleController, found on this object or its ancestors
    // while the cache is empty; null (with a warning) when there is none.
    vehicle::VehicleController* carController() const;

    // Writes the level's value into the controller and stores the level
    // under the car's root name + the key suffix.
    void UpdateStats();
    // The key the level is stored under, for this car.
    std::string levelKey() const;

    void onCreate() override;
    void onFrame() override;

protected:
    VehicleUpgradeStat(ControllerValue value, const char* keySuffix, float ceilingDefault)
        : ceiling_(ceilingDefault), value_(value), keySuffix_(keySuffix) {}

    mutable engine::Ref<vehicle::VehicleController> carController_;
    int level_ = 0;
    float default_ = 0.0f;
    float ceiling_;

private:
    // Takes the default from the controller once.
    void takeDefault();
    // The ceiling rises to a controller value above it.
    void liftCeiling();

    ControllerValue value_;
    const char* keySuffix_;
    bool defaultTaken_ = false;
};
