/*
 * Builds interface objects for tests through the engine inherited from EngineFixture. makeCanvas
 * creates a root, element hangs a placed child under a given parent, and box reduces the placement
 * to a corner and a size.
 */
#pragma once
// An engine with a 1280 x 720 screen and one canvas, and a helper that lays
// out rectangles in it.

#include "tests/engine/EngineFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace enginetest {

// The defaults give a 100 x 100 rectangle centred on its parent.
struct RectPlacement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{0.0f};
    engine::Vec2 sizeDelta{100.0f, 100.0f};
};

class UiFixture : public EngineFixture {
protected:
    // The initialiser may use the engine because base classes are constructed before members.
    engine::SceneObject& canvasObject = makeCanvas("Canvas");

    engine::SceneObject& makeCanvas(std::string name, int sortOrder = 0) {
        engine::SceneObject& object = engine.createObject(std::move(name));
        object.addComponent<engine::Canvas>().sortOrder = sortOrder;
        object.addComponent<engine::RectTransform>();
        return object;
    }

    engine::SceneObject& element(std::string name, engine::SceneObject& parent, const RectPlacement& placement) {
        engine::SceneObject& object = engine.createObject(std::move(name), &parent);
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.anchorMin = placement.anchorMin;
        rect.anchorMax = placement.anchorMax;
        rect.pivot = placement.pivot;
        rect.anchoredPosition = placement.anchoredPosition;
        rect.sizeDelta = placement.sizeDelta;
        return object;
    }

    // A rectangle placed by its bottom-left corner in screen pixels.
    engine::SceneObject& box(std::string name, engine::SceneObject& parent, engine::Vec2 bottomLeft, engine::Vec2 size) {
        // With anchors and pivot at zero, the position is measured from the parent's bottom-left
        // corner, so it equals screen pixels only if the parent starts at the screen's origin.
        return element(std::move(name), parent, {{0, 0}, {0, 0}, {0, 0}, bottomLeft, size});
    }
};

}  // namespace enginetest
