#pragma once
// A hover tooltip: the info panel shows while the pointer is over this
// element and follows the pointer, offsetX to the right of it (to the left
// when the element lies wholly off the screen's left side, or right of the
// screen height — the test compares corner x with the height) and offsetY
// above it (negative: below). Offsets in screen pixels.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIShowInfoOnMouseEnter : public engine::Component, public engine::PointerHandler {
public:
    engine::ObjectRef info;  // the panel to show; scene data
    float offsetX = 135.0f;
    float offsetY = -50.0f;

    // Where the panel goes for a pointer at the given screen point.
    engine::Vec2 panelPosition(engine::Vec2 pointer) const;

    void onStart() override;
    void onFrame() override;
    void onPointerEnter(const engine::PointerEvent&) override { showInfo(true); }
    void onPointerExit(const engine::PointerEvent&) override { showInfo(false); }

    static void describe(engine::TypeBuilder<TX_UIShowInfoOnMouseEnter>& type);

private:
    void showInfo(bool shown);
};
