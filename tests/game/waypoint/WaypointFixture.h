#pragma once
// The game's assets and types, a 1000 x 600 screen, a camera at the origin
// looking along +z, a canvas with a marker container, settings owned by the
// test (with the game's marker template) and a manager wired to all three,
// left inactive so that a test can change its wiring before its creation.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/data/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/waypoint/WaypointSettings.h"
#include "game/waypoint/WaypointTarget.h"
#include "game/waypoint/WaypointUIManager.h"

#include <string>

namespace waypointtest {

using Keelmark::Waypoint::WaypointMarkerUI;
using Keelmark::Waypoint::WaypointSettings;
using Keelmark::Waypoint::WaypointTarget;
using Keelmark::Waypoint::WaypointUIManager;

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr engine::Vec2 kScreen{1000.0f, 600.0f};

class WaypointFixture : public gametest::GameAssetsTest {
public:
    WaypointSettings settings;
    engine::Camera* camera = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::RectTransform* markers = nullptr;
    engine::SceneObject* managerObject = nullptr;
    WaypointUIManager* manager = nullptr;

    WaypointFixture() : GameAssetsTest("") {
        engine.addScene("Waypoints");
        engine.loadScene(0);
        frames(1);
        engine.screen().setSize(kScreen);
        settings.MarkerPrefab = engine.assets().findTemplate("WaypointMarker");
        settings.DisplayDistanceText = true;
        engine::SceneObject& cameraObject = engine.createObject("Main Camera");
        camera = &cameraObject.addComponent<engine::Camera>();
        canvas = &engine.createObject("WaypointCanvas");
        canvas->addComponent<engine::Canvas>();
        fill(canvas->addComponent<engine::RectTransform>());
        engine::SceneObject& container = engine.createObject("Markers", canvas);
        markers = &container.addComponent<engine::RectTransform>();
        fill(*markers);
        managerObject = &engine.createObject("Waypoints");
        managerObject->setActive(false);
        manager = &managerObject->addComponent<WaypointUIManager>();
        manager->settings = &settings;
        manager->waypointCamera = camera;
        manager->markerParentCanvas = markers;
    }

    static void fill(engine::RectTransform& rect) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
    }

    void frames(int count) { engine.runFrames(count, kFrameSeconds); }

    // Creates the manager (its creation checks the wiring) and runs the frame
    // of its start-up scan and first pass.
    void startManager() {
        managerObject->setActive(true);
        frames(1);
    }

    WaypointTarget& target(const std::string& name, engine::Vec3 position, bool activateOnStart = true) {
        engine::SceneObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        WaypointTarget& component = object.addComponent<WaypointTarget>();
        component.ActivateOnStart = activateOnStart;
        return component;
    }

    WaypointMarkerUI* markerOf(const WaypointTarget& t) const { return manager->markerOf(t); }
};

}  // namespace waypointtest
