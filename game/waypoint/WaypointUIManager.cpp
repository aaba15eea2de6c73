/*
 * Shows pooled markers for registered waypoint targets. Creation checks the references, caches the
 * camera, builds the pool and subscribes to the targets' static events; the start-up scan then
 * registers targets that ask for it. The events and the scan change just the list and set of
 * targets, while markers are taken in the timed late-frame pass, which projects each target and
 * updates, takes or gives back its marker. Targets are keyed by handle id, so the records of a
 * destroyed one can still be found and removed.
 */
#include "game/waypoint/WaypointUIManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Keelmark::Waypoint {

std::string WaypointUIManager::tag() const { return "<b>[" + object().name() + "] WaypointUIManager:</b>"; }

// The null test must come first, as the comparison dereferences the target. Engines are compared
// by address, which tells apart several engines running in one process.
bool WaypointUIManager::isOwnTarget(const WaypointTarget* target) const {
    return target != nullptr && &target->engine() == &engine();
}

// Camera and settings errors are remembered and the checks go on, so one run can report several of
// them. The container checks return at once, because the parent lookup needs a container to start
// from.
bool WaypointUIManager::ValidateSetup() {
    bool cameraOrSettingsMissing = false;
    if (!waypointCamera) {
        engine::Log::error("WaypointUIManager Error: Waypoint Camera not assigned!", &object());
        cameraOrSettingsMissing = true;
    }
    if (settings == nullptr) {
        engine::Log::error("WaypointUIManager Error: WaypointSettings not assigned!", &object());
        cameraOrSettingsMissing = true;
    } else if (settings->GetMarkerPrefab() == nullptr) {
        // GetMarkerPrefab has already logged its own line by now; this one adds the asset's name
        // and the manager's object.
        engine::Log::error("WaypointUIManager Error: Marker Prefab missing in WaypointSettings '" +
                               settings->assetName() + "'!",
                           &object());
        cameraOrSettingsMissing = true;
    }
    if (!markerParentCanvas) {
        engine::Log::error("WaypointUIManager Error: Marker Parent Canvas not assigned!", &object());
        return true;
    }
    if (markerParentCanvas->object().getComponentInParent<engine::Canvas>() == nullptr) {
        engine::Log::error("WaypointUIManager Error: Marker Parent Canvas must be a child of a UI Canvas!", &object());
        return true;
    }
    // The settings can still be null here, since that error did not end the function. A negative
    // count is a warning and does not make the setup fail.
    if (settings != nullptr && settings->DistanceDecimalPlaces < 0)
        engine::Log::warning("WaypointUIManager: DistanceDecimalPlaces of WaypointSettings '" + settings->assetName() +
                                 "' is " + std::to_string(settings->DistanceDecimalPlaces) + "; read as 0.",
                             &object());
    return cameraOrSettingsMissing;
}

// Returns null when the container is gone or the prefab cannot be instantiated. UpdatePass then
// skips that target and tries again on its next pass.
WaypointMarkerUI* WaypointUIManager::createMarker(const engine::Template& prefab) {
    engine::RectTransform* parent = markerParentCanvas.get();
    if (parent == nullptr) return nullptr;
    engine::SceneObject* instance = engine().instantiate(prefab, &parent->object());
    if (instance == nullptr) return nullptr;
    WaypointMarkerUI* marker = instance->getComponent<WaypointMarkerUI>();
    if (marker == nullptr) {
        marker = &instance->addComponent<WaypointMarkerUI>();
        engine::Log::warning("WaypointUIManager: Added missing WaypointMarkerUI script to '" + prefab.name() +
                                 "' instance.",
                             instance);
    }
    return marker;
}

// The hooks capture the prefab pointer once, so assigning another prefab to the settings later
// does not change what this pool creates. The prefab must outlive the pool.
void WaypointUIManager::InitializePool() {
    const engine::Template* prefab = settings != nullptr ? settings->GetMarkerPrefab() : nullptr;
    if (prefab == nullptr) return;
    engine::ObjectPool<WaypointMarkerUI>::Hooks hooks;
    hooks.create = [this, prefab] { return createMarker(*prefab); };
    // A parked marker takes its copy's name again: only shown markers carry
    // a target's name, so a name finds the one marker showing that target.
    hooks.onGiveBack = [prefab](WaypointMarkerUI& marker) { marker.object().setName(prefab->name() + "(Clone)"); };
    markerPool = std::make_unique<engine::ObjectPool<WaypointMarkerUI>>(
        std::move(hooks), engine::ObjectPool<WaypointMarkerUI>::Limits{kPoolInitialCapacity, kPoolMaxIdle},
        engine::ObjectRef(&markerParentCanvas->object()));
}

// On a setup error it returns before subscribing, so no event reaches a manager without a pool.
// The flag is set last: onStart, onLateFrame and UpdatePass test it, and the latter two
// dereference the settings without a null check on the strength of it.
void WaypointUIManager::onCreate() {
    if (ValidateSetup()) {
        setEnabled(false);
        engine::Log::error(tag() + " Component disabled due to setup errors. Check Inspector references.", &object());
        return;
    }
    // Passes read this copy, so assigning waypointCamera after creation has no effect on them.
    _cachedWaypointCamera = waypointCamera;
    InitializePool();
    enabledSubscription_ = engine::EventSubscription(WaypointTarget::OnTargetEnabled,
                                                     [this](WaypointTarget* target) { HandleTargetEnabled(target); });
    disabledSubscription_ = engine::EventSubscription(
        WaypointTarget::OnTargetDisabled, [this](WaypointTarget* target) { HandleTargetDisabled(target); });
    isInitialized_ = true;
    engine::Log::info(tag() + " Initialized.", &object());
}

void WaypointUIManager::onStart() {
    if (isInitialized_) FindAndRegisterInitialTargets();
}

void WaypointUIManager::FindAndRegisterInitialTargets() {
    const std::vector<WaypointTarget*> found = engine().findComponents<WaypointTarget>(true);
    int registered = 0;
    for (WaypointTarget* target : found) {
        if (!target->ActivateOnStart) continue;
        if (target->object().activeInHierarchy()) {
            // A target that announced itself since onCreate is already in the set. RegisterTarget
            // then adds nothing, but the target still counts in the total logged below.
            RegisterTarget(target);
            // Counted as registered, so that DeactivateWaypoint withdraws
            // the marker of a target that no event announced.
            target->AcceptRegistration();
            ++registered;
        } else {
            engine::Log::info(tag() + " Target '" + target->object().name() +
                                  "' has ActivateOnStart=true but is inactive in the hierarchy. It will not be "
                                  "auto-activated.",
                              &target->object());
        }
    }
    engine::Log::info(tag() + " Found " + std::to_string(found.size()) + " potential targets, activated " +
                          std::to_string(registered) + " marked 'ActivateOnStart'.",
                      &object());
}

// For an offset of (3, 4, 12) the result is 13, or 5 when the mode is 2D and the Z axis is
// ignored.
float WaypointUIManager::CalculateDistance(engine::Vec3 camPos, engine::Vec3 targetPos) const {
    const engine::Vec3 d = targetPos - camPos;
    if (settings->GameMode == WaypointSettings::ProjectionMode::Mode2D && settings->IgnoreZAxisForDistance2D)
        return std::sqrt(d.x * d.x + d.y * d.y);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The insertion into the set doubles as the duplicate test: its second value is false for a known
// id, and the list is then left alone.
void WaypointUIManager::RegisterTarget(WaypointTarget* target) {
    if (target == nullptr || !activeTargetSet.insert(target->id()).second) return;
    activeTargetList.push_back(engine::Ref<WaypointTarget>(target));
}

// Takes an id rather than a pointer because the target may no longer exist. If the marker itself
// has been destroyed there is nothing to give back, but its entry is erased all the same.
void WaypointUIManager::TryReleaseMarker(engine::HandleId target) {
    const auto entry = activeMarkers.find(target);
    if (entry == activeMarkers.end()) return;
    if (WaypointMarkerUI* marker = entry->second.get(); marker != nullptr && markerPool) markerPool->giveBack(*marker);
    activeMarkers.erase(entry);
}

// The index is a shortcut and is trusted only if that slot still holds the id. With -1 or a stale
// index the whole list is searched instead.
void WaypointUIManager::RemoveTargetCompletely(engine::HandleId target, int listIndex) {
    TryReleaseMarker(target);
    activeTargetSet.erase(target);
    if (listIndex >= 0 && listIndex < static_cast<int>(activeTargetList.size()) &&
        activeTargetList[static_cast<std::size_t>(listIndex)].id() == target) {
        activeTargetList.erase(activeTargetList.begin() + listIndex);
        return;
    }
    std::erase_if(activeTargetList, [&](const engine::Ref<WaypointTarget>& entry) { return entry.id() == target; });
}

void WaypointUIManager::HandleTargetEnabled(WaypointTarget* target) {
    if (isOwnTarget(target)) RegisterTarget(target);
}

void WaypointUIManager::HandleTargetDisabled(WaypointTarget* target) {
    if (!isOwnTarget(target)) return;
    int index = -1;
    for (std::size_t i = 0; i < activeTargetList.size(); ++i)
        if (activeTargetList[i].id() == target->id()) {
            index = static_cast<int>(i);
            break;
        }
    RemoveTargetCompletely(target->id(), index);
}

WaypointMarkerUI* WaypointUIManager::markerOf(const WaypointTarget& target) const {
    const auto entry = activeMarkers.find(target.id());
    return entry != activeMarkers.end() ? entry->second.get() : nullptr;
}

// The start value of -1 makes the first pass due at once for intervals up to one second: at time 0
// with 0.1, 0 is not below -0.9. After a pass at 2.0 the next one runs in the first late frame at
// 2.1 or later.
void WaypointUIManager::onLateFrame() {
    if (!isInitialized_) return;
    const float now = engine().time().time();
    if (now < lastUpdateTime + settings->UpdateFrequency) return;
    lastUpdateTime = now;
    UpdatePass();
}

void WaypointUIManager::UpdatePass() {
    const engine::Camera* camera = _cachedWaypointCamera.get();
    if (!isInitialized_ || camera == nullptr) return;
    const engine::ScreenProjection view = camera->screenProjection();
    // Walking from the end keeps removal safe. Erasing slot 1 of three moves the last entry,
    // already handled, into slot 1, and the loop goes on to slot 0 without skipping any.
    for (int index = static_cast<int>(activeTargetList.size()) - 1; index >= 0; --index) {
        // A copy, not a reference, since RemoveTargetCompletely erases the slot while the id is
        // still in use.
        const engine::Ref<WaypointTarget> entry = activeTargetList[static_cast<std::size_t>(index)];
        WaypointTarget* target = entry.get();
        if (target == nullptr || !target->object().activeInHierarchy()) {
            RemoveTargetCompletely(entry.id(), index);
            continue;
        }
        const engine::Vec3 targetPosition = target->transform().position();
        const float distance = CalculateDistance(view.eye, targetPosition);
        // A target exactly at the limit keeps its marker. Beyond it just the marker goes; the
        // target stays registered and gets a marker again once it is near enough.
        if (distance > settings->MaxVisibleDistance) {
            TryReleaseMarker(entry.id());
            continue;
        }
        const engine::Vec3 screen = view.project(targetPosition);
        // The comparisons are strict, so a point exactly on a screen edge counts as off screen. A
        // depth of 0 counts as behind the camera.
        const bool isOnScreen = screen.z > 0.0f && screen.x > 0.0f && screen.x < view.pixelSize.x &&
                                screen.y > 0.0f && screen.y < view.pixelSize.y;
        const bool isBehindCamera = screen.z <= 0.0f;
        if (!isOnScreen && !settings->UseOffScreenIndicators) {
            TryReleaseMarker(entry.id());
            continue;
        }
        WaypointMarkerUI* marker = nullptr;
        if (const auto found = activeMarkers.find(entry.id()); found != activeMarkers.end()) marker = found->second.get();
        // The marker is also null when an entry exists but its marker was destroyed. That is why
        // insert_or_assign is used below: a plain insert would keep the dead reference.
        if (marker == nullptr) {
            if (!markerPool || (marker = markerPool->take()) == nullptr) continue;
            activeMarkers.insert_or_assign(entry.id(), engine::Ref<WaypointMarkerUI>(marker));
            // Named after the target it shows while it shows it.
            marker->object().setName(target->object().name() + " Marker");
        }
        if (!marker->object().activeSelf()) marker->object().setActive(true);
        marker->UpdateDisplay(screen, isOnScreen, isBehindCamera, camera, settings, distance);
    }
}

// The subscriptions go first, so no target event can reach the handlers while the pool and the
// records are taken down. The pool is null if setup failed.
void WaypointUIManager::onDestroy() {
    enabledSubscription_.reset();
    disabledSubscription_.reset();
    if (markerPool) {
        markerPool->clear();
        markerPool.reset();
    }
    activeTargetList.clear();
    activeTargetSet.clear();
    activeMarkers.clear();
}

}  // namespace Keelmark::Waypoint
