/*
 * Moves an info panel along with the pointer. The enter and exit handlers switch the panel's
 * active state, and the frame step reads that same state to decide whether to place it, so no
 * separate hover flag is kept. The target point comes from panelPosition, which changes nothing
 * itself.
 */
#include "game/options/TX_UIShowInfoOnMouseEnter.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/Screen.h"

#include <algorithm>

void TX_UIShowInfoOnMouseEnter::onStart() {
    if (!info) engine::Log::warning("TX_UIShowInfoOnMouseEnter: no info panel is set; nothing shows", &object());
    // Hides a panel that was left active in the scene until the pointer first enters.
    showInfo(false);
}

void TX_UIShowInfoOnMouseEnter::showInfo(bool shown) {
    if (engine::SceneObject* panel = info.get()) panel->setActive(shown);
}

engine::Vec2 TX_UIShowInfoOnMouseEnter::panelPosition(engine::Vec2 pointer) const {
    const engine::RectTransform* rect = object().getComponent<engine::RectTransform>();
    bool offScreen = false;
    if (rect != nullptr) {
        const auto corners = rect->worldCorners();
        float minX = corners[0].x, maxX = corners[0].x;
        for (const engine::Vec2& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
        }
        offScreen = maxX < 0.0f || minX > engine().screen().height();
    }
    // With the default offsets a pointer at (400, 300) gives (535, 250), or (265, 250) on the
    // other side; the vertical offset never flips.
    return {offScreen ? pointer.x - offsetX : pointer.x + offsetX, pointer.y + offsetY};
}

void TX_UIShowInfoOnMouseEnter::onFrame() {
    engine::SceneObject* panel = info.get();
    if (panel == nullptr || !panel->activeInHierarchy()) return;
    engine::PointerInput* input = engine().findRequired<engine::PointerInput>(&object());
    if (input == nullptr) return;
    const engine::Vec2 place = panelPosition(input->pointer().position());
    // A panel without a rect transform is placed through its plain transform at z 0.
    if (auto* panelRect = panel->getComponent<engine::RectTransform>())
        panelRect->setScreenPosition(place);
    else
        panel->transform().setPosition(engine::Vec3(place, 0.0f));
}

void TX_UIShowInfoOnMouseEnter::describe(engine::TypeBuilder<TX_UIShowInfoOnMouseEnter>& type) {
    type.field("info", &TX_UIShowInfoOnMouseEnter::info)
        .field("offsetX", &TX_UIShowInfoOnMouseEnter::offsetX)
        .field("offsetY", &TX_UIShowInfoOnMouseEnter::offsetY);
}
