#pragma once
// The game's own assets and types, a scene to put interface widgets in, a
// main camera, and frames of 1/60 s.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace widgettest {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class WidgetFixture : public gametest::GameAssetsTest {
protected:
    engine::SceneObject* canvas = nullptr;
    engine::Camera* mainCamera = nullptr;

    WidgetFixture() : GameAssetsTest("") {
        engine.addScene("Widgets");
        engine.loadScene(0);
        frames(1);
        engine::SceneObject& cameraObject = engine.createObject("Main Camera");
        cameraObject.setTag(engine::Camera::kMainCameraTag);
        mainCamera = &cameraObject.addComponent<engine::Camera>();
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>();
    }

    void frames(int count) { engine.runFrames(count, kFrameSeconds); }

    // An inactive element under the canvas, so fields can be wired before its
    // components' creation; activate it to create them.
    engine::SceneObject& element(const char* name, engine::Vec2 anchoredPosition = {0.0f, 0.0f},
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine.createObject(name, parent ? parent : canvas);
        object.setActive(false);
        object.addComponent<engine::RectTransform>().anchoredPosition = anchoredPosition;
        return object;
    }
};

}  // namespace widgettest
