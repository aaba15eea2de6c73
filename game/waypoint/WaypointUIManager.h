#pragma once
// Owns the waypoint markers of one camera: keeps the registered targets,
// runs a pass at most every UpdateFrequency seconds of game time that
// measures, projects and marks each target, and takes markers from and gives
// them back to a pool parked under the marker container.
//
// Invariants: every target in activeTargetList is in activeTargetSet and
// occurs once; every key of activeMarkers is a target of the list (or one
// found gone, whose marker the next pass gives back); a marker handed out is
// in activeMarkers and active; an idle marker is inactive.
//
// Runs in the late frame, after the cameras have moved. The pass allocates
// nothing once the pool holds as many markers as are shown at once.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ObjectPool.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/waypoint/WaypointMarkerUI.h"
#include "game/waypoint/WaypointSettings.h"
#include "game/waypoint/WaypointTarget.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Keelmark::Waypoint {

class WaypointUIManager : public engine::Component {
public:
    struct HandleHash {
        std::size_t operator()(engine::HandleId id) const {
            return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.generation) << 32) | id.index);
        }
    };

    WaypointSettings* settings = nullptr;
    engine::Ref<engine::Camera> waypointCamera;
    engine::Ref<engine::RectTransform> markerParentCanvas;

    // True when it found a setup error (each logged as an error).
    bool ValidateSetup();
    void InitializePool();
    void FindAndRegisterInitialTargets();
    float CalculateDistance(engine::Vec3 camPos, engine::Vec3 targetPos) const;
    void RegisterTarget(WaypointTarget* target);
    // Gives the target's marker back, also for a target found gone.
    void TryReleaseMarker(engine::HandleId target);
    void RemoveTargetCompletely(engine::HandleId target, int listIndex);
    void HandleTargetEnabled(WaypointTarget* target);
    void HandleTargetDisabled(WaypointTarget* target);

    // One pass now, whatever the time (the late frame calls it when due).
    void UpdatePass();

    // Reading for tests and tools.
    bool isInitialized() const { return isInitialized_; }
    const std::vector<engine::Ref<WaypointTarget>>& targets() const { return activeTargetList; }
    WaypointMarkerUI* markerOf(const WaypointTarget& target) const;
    std::size_t markerCount() const { return activeMarkers.size(); }
    const engine::ObjectPool<WaypointMarkerUI>* pool() const { return markerPool.get(); }

    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<WaypointUIManager>& type) {
        type.field("settings", &WaypointUIManager::settings)
            .field("waypointCamera", &WaypointUIManager::waypointCamera)
            .field("markerParentCanvas", &WaypointUIManager::markerParentCanvas);
    }

private:
    static constexpr int kPoolInitialCapacity = 10;
    static constexpr int kPoolMaxIdle = 100;

    // "<b>[" + object name + "] WaypointUIManager:</b>"
    std::string tag() const;
    WaypointMarkerUI* createMarker(const engine::Template& prefab);
    bool isOwnTarget(const WaypointTarget* target) const;

    std::unique_ptr<engine::ObjectPool<WaypointMarkerUI>> markerPool;
    std::vector<engine::Ref<WaypointTarget>> activeTargetList;  // registration order; passes walk it from the end
    std::unordered_set<engine::HandleId, HandleHash> activeTargetSet;
    std::unordered_map<engine::HandleId, engine::Ref<WaypointMarkerUI>, HandleHash> activeMarkers;
    engine::Ref<engine::Camera> _cachedWaypointCamera;
    float lastUpdateTime = -1.0f;  // game seconds
    bool isInitialized_ = false;
    engine::EventSubscription enabledSubscription_;
    engine::EventSubscription disabledSubscription_;
};

}  // namespace Keelmark::Waypoint
