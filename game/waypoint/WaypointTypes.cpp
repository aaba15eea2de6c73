/*
 * Makes the waypoint classes known to the engine's type registry under string names. It adds the
 * enumerations, the settings asset and the components, then publishes the two activation methods
 * of a target as named entry points.
 */
#include "game/waypoint/WaypointTypes.h"

#include "engine/EntryPoints.h"
#include "engine/data/TypeRegistry.h"
#include "game/waypoint/MissionWaypoint.h"
#include "game/waypoint/WaypointMarkerUI.h"
#include "game/waypoint/WaypointSettings.h"
#include "game/waypoint/WaypointTarget.h"
#include "game/waypoint/WaypointUIManager.h"

namespace Keelmark::Waypoint {

void registerWaypointTypes(engine::TypeRegistry& types) {
    // Each enumeration is added ahead of the type it is nested in: these two before
    // WaypointSettings, whose fields use them, and ShowWhile before MissionWaypoint. Keep that
    // order when adding more.
    types.addEnum<WaypointSettings::ProjectionMode>(
        "WaypointSettings.ProjectionMode",
        {{"Mode3D", WaypointSettings::ProjectionMode::Mode3D}, {"Mode2D", WaypointSettings::ProjectionMode::Mode2D}});
    types.addEnum<WaypointSettings::DistanceUnitSystem>("WaypointSettings.DistanceUnitSystem",
                                                        {{"Metric", WaypointSettings::DistanceUnitSystem::Metric},
                                                         {"Imperial", WaypointSettings::DistanceUnitSystem::Imperial}});
    types.addAsset<WaypointSettings>("WaypointSettings");
    types.addComponent<WaypointTarget>("WaypointTarget");
    types.addComponent<WaypointMarkerUI>("WaypointMarkerUI");
    types.addComponent<WaypointUIManager>("WaypointUIManager");
    types.addEnum<MissionWaypoint::ShowWhile>("MissionWaypoint.ShowWhile",
                                              {{"MissionRunning", MissionWaypoint::ShowWhile::MissionRunning},
                                               {"NoMissionRunning", MissionWaypoint::ShowWhile::NoMissionRunning}});
    types.addComponent<MissionWaypoint>("MissionWaypoint");

    // For scene events and scenario steps: a target's marker on and off.
    engine::EntryPoints& entryPoints = types.entryPoints();
    // These are pointers to member functions, so whoever calls an entry point has to supply the
    // target. Both methods ignore a repeated call, so a scene event may fire twice without a
    // second announcement.
    entryPoints.add("WaypointTarget.ActivateWaypoint", &WaypointTarget::ActivateWaypoint);
    entryPoints.add("WaypointTarget.DeactivateWaypoint", &WaypointTarget::DeactivateWaypoint);
}

}  // namespace Keelmark::Waypoint
