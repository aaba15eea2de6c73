#pragma once
// Keeps the waypoint target on its object useful for missions: it sits
// heightAboveAnchor metres above its anchor (a mission zone or a mission's
// goal) and is active only while it helps the player. A goal's target shows
// while its own mission runs; a zone's target shows while no mission runs,
// as the zone's offer does. Checked every frame: the change reaches the
// manager through the target's events, so a mission's end gives the goal's
// marker back to the pool.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"

class MissionGoal;

namespace Keelmark::Waypoint {

class WaypointTarget;

class MissionWaypoint : public engine::Component {
public:
    enum class ShowWhile { MissionRunning, NoMissionRunning };

    engine::ObjectRef anchor;         // what the target marks
    float heightAboveAnchor = 3.0f;   // metres
    engine::Ref<MissionGoal> goal;    // the mission, for ShowWhile::MissionRunning
    ShowWhile showWhile = ShowWhile::NoMissionRunning;

    // Whether the target should be active now.
    bool IsUseful() const;

    void onCreate() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<MissionWaypoint>& type);

private:
    engine::Ref<WaypointTarget> target;
};

}  // namespace Keelmark::Waypoint
