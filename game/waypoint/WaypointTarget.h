#pragma once
// Marks its object as a waypoint target. ActivateWaypoint asks the manager
// for a marker through OnTargetEnabled; deactivation (DeactivateWaypoint, or
// the component or its object being disabled or destroyed) withdraws it
// through OnTargetDisabled. Each event is raised only on a change of
// IsRegistered, so a target is announced once however often it is asked.
// Re-enabling a target does not activate it again: ActivateWaypoint must be
// called again.
//
// The events are static, so they reach the managers of every engine in the
// process; a manager passes over targets of other engines.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace Keelmark::Waypoint {

class WaypointTarget : public engine::Component {
public:
    std::string DisplayName;       // shown by nothing in the marker system
    bool ActivateOnStart = true;   // the manager's start-up scan registers the target

    static inline engine::Event<WaypointTarget*> OnTargetEnabled;
    static inline engine::Event<WaypointTarget*> OnTargetDisabled;

    bool IsRegistered() const { return isRegistered_; }

    void ActivateWaypoint();
    void DeactivateWaypoint();
    // Called by a manager that registered this target itself (its start-up
    // scan): the target counts as registered without announcing it, so that
    // a later deactivation withdraws its marker.
    void AcceptRegistration() { isRegistered_ = true; }

    void onDisable() override { DeactivateWaypoint(); }

    static void describe(engine::TypeBuilder<WaypointTarget>& type) {
        type.field("DisplayName", &WaypointTarget::DisplayName).field("ActivateOnStart", &WaypointTarget::ActivateOnStart);
    }

private:
    bool isRegistered_ = false;
};

}  // namespace Keelmark::Waypoint
