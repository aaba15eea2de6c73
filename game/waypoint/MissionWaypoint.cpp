/*
 * Compares each frame whether the target beside it should be active with whether it is registered,
 * and calls the target only when the two differ. IsUseful supplies the wanted state and changes
 * nothing, while onFrame also moves the object.
 */
#include "game/waypoint/MissionWaypoint.h"

#include "engine/Log.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/MissionGoal.h"
#include "game/waypoint/WaypointTarget.h"

namespace Keelmark::Waypoint {

void MissionWaypoint::onCreate() {
    target = object().getComponent<WaypointTarget>();
    if (!target) engine::Log::warning("MissionWaypoint: no WaypointTarget on '" + object().name() + "'", &object());
}

bool MissionWaypoint::IsUseful() const {
    if (!anchor || !anchor->activeInHierarchy()) return false;
    // A goal that is not set counts as not running.
    if (showWhile == ShowWhile::MissionRunning) return goal && goal->IsRunning();
    const CarMemoryManager* cars = CarMemoryManager::Instance();
    // Without a CarMemoryManager no mission counts as running, so the target stays useful.
    return cars == nullptr || !cars->IsMissionRunning();
}

void MissionWaypoint::onFrame() {
    WaypointTarget* marked = target.get();
    if (marked == nullptr) return;
    // Done before the activation below, so a target switched on in this frame already stands in
    // its place.
    if (const engine::SceneObject* anchored = anchor.get())
        transform().setPosition(anchored->transform().position() + engine::Vec3(0.0f, heightAboveAnchor, 0.0f));
    const bool useful = IsUseful();
    if (useful && !marked->IsRegistered())
        marked->ActivateWaypoint();
    else if (!useful && marked->IsRegistered())
        marked->DeactivateWaypoint();
}

void MissionWaypoint::describe(engine::TypeBuilder<MissionWaypoint>& type) {
    type.field("anchor", &MissionWaypoint::anchor)
        .field("heightAboveAnchor", &MissionWaypoint::heightAboveAnchor)
        .field("goal", &MissionWaypoint::goal)
        .field("showWhile", &MissionWaypoint::showWhile);
}

}  // namespace Keelmark::Waypoint
