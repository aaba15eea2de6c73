/*
 * Turns activation requests into one event per change of registration; the flag changes after the
 * handlers have run, not before.
 */
#include "game/waypoint/WaypointTarget.h"

#include "engine/SceneObject.h"

namespace Keelmark::Waypoint {

void WaypointTarget::ActivateWaypoint() {
    if (!object().activeInHierarchy() || isRegistered_) return;
    OnTargetEnabled.raise(this);
    isRegistered_ = true;
}

void WaypointTarget::DeactivateWaypoint() {
    if (!isRegistered_) return;
    OnTargetDisabled.raise(this);
    isRegistered_ = false;
}

}  // namespace Keelmark::Waypoint
