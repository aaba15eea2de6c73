#pragma once
// A computer driver for the car on its object: it either follows a waypoint
// path (looping) or chases a target object, and drives only through the car's
// VehicleInput (throttle, brake, steer), never by moving the car itself. It
// writes the input every physics step while its car may be controlled.
//
// Steering aims the car's nose at the next waypoint (or at the target). Speed
// is held at the cruise speed, slowed early enough for the turns of the next
// waypoints and for the arc that reaches the aim point, and capped at
// speedLimit while limitSpeed is on.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <cstddef>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vehicle {

class VehicleController;
class WaypointPath;

class AIDriver : public engine::Component {
public:
    enum class NavigationMode { FollowWaypoints = 0, ChaseTarget = 1 };

    NavigationMode navigationMode = NavigationMode::FollowWaypoints;
    engine::ObjectRef target;                 // chased in ChaseTarget; may be empty
    engine::Ref<WaypointPath> waypointPath;   // followed in FollowWaypoints; may be empty
    bool limitSpeed = false;
    float speedLimit = 60.0f;                 // km/h, while limitSpeed is on
    float cruiseSpeed = 120.0f;               // km/h on a straight
    float waypointReachDistance = 8.0f;       // metres: closer than this counts as passed
    float stopDistance = 6.0f;                // metres: a chased target this close is not pushed

    // Waypoints passed since the driver started following, and whole loops.
    int waypointsPassed() const { return waypointsPassed_; }
    int loopsCompleted() const;
    std::size_t currentWaypoint() const { return currentWaypoint_; }
    // Heads for this waypoint next (and on along the path from there) rather
    // than the one nearest to the car at its first step: a car placed just
    // past a waypoint does not turn back for it.
    void startAt(std::size_t waypoint);

    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<AIDriver>& type);

private:
    struct Aim {
        engine::Vec3 point{0.0f};
        float desiredSpeed = 0.0f;  // km/h
    };

    bool aimAlongPath(Aim& aim);
    bool aimAtTarget(Aim& aim);
    void drive(VehicleController& car, const Aim& aim) const;
    // km/h through the path's corner at waypoint index, reached from
    // previous and left towards next.
    float cornerSpeed(std::size_t index, engine::Vec3 previous, engine::Vec3 corner, engine::Vec3 next);

    // The cornering speed last worked out at each waypoint, with the points
    // it came from.
    struct PlannedCorner {
        engine::Vec3 previous{0.0f};
        engine::Vec3 corner{0.0f};
        engine::Vec3 next{0.0f};
        float speed = 0.0f;
        bool known = false;
    };

    engine::Ref<VehicleController> car_;
    // The chased object's controller, looked up again when the target
    // changes or while it has none.
    const engine::SceneObject* chasedObject_ = nullptr;
    engine::Ref<VehicleController> chasedCar_;
    std::size_t currentWaypoint_ = 0;
    int waypointsPassed_ = 0;
    bool pathStarted_ = false;
    std::vector<PlannedCorner> plannedCorners_;  // one per waypoint of the path
};

}  // namespace vehicle
