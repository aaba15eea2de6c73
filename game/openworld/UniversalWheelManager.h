#pragma once
// A wheel set swap for whatever car the player drives in an open-world scene,
// lasting as long as the scene (nothing is stored). It records the stock
// wheel models of every car that becomes the active player vehicle before
// anything is changed, puts a wheel model template on the current car through
// the vehicle package's wheel change (with the template's radius), and brings
// the recorded models back on request.
//
// Car structure it relies on: the first child of each wheel collider's
// object is that wheel's stock model, and every model that should disappear
// on restore is a child of the same object. A wheel collider object without
// children has nothing to record: its entry stays empty and change and
// restore pass it by, as they pass by wheels the record does not reach.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <utility>
#include <vector>

namespace engine {
class Template;
}

namespace vehicle {
class VehicleController;
}

class UniversalWheelManager : public engine::Component {
public:
    // Per car seen, one entry per wheel collider in the car's list order: the
    // stock model when the car was first seen. Made once, never refreshed.
    std::vector<std::pair<engine::Ref<vehicle::VehicleController>, std::vector<engine::ObjectRef>>> originalWheels;

    void SaveOriginalWheelsIfNeeded(vehicle::VehicleController* car);
    // Nothing without an active player vehicle or without a template.
    void ChangeToCustomWheels(const engine::Template* customWheelPrefab);
    void RestoreOriginalWheels();
    // The active player vehicle's wheel hierarchy, to the log.
    void DebugWheelStructure();

    // The record of a car, or null when it was never seen.
    const std::vector<engine::ObjectRef>* RecordOf(const vehicle::VehicleController& car) const;

    void onStart() override;

private:
    engine::Sequence watchActiveCar();
    vehicle::VehicleController* activeCar() const;
};
