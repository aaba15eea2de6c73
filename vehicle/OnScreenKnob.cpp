/*
 * Moves a control's knob and measures the control in the local units that such an offset uses.
 */
#include "vehicle/OnScreenKnob.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace vehicle {

void placeKnob(const engine::SceneObject& control, engine::Vec2 offset) {
    for (engine::SceneObject* child : control.transform().children()) {
        // The search covers direct children and ends at the first one of this name, even if it has
        // no RectTransform.
        if (child->name() != "Knob") continue;
        if (auto* rect = child->getComponent<engine::RectTransform>()) rect->anchoredPosition = offset;
        return;
    }
}

float controlRadius(const engine::SceneObject& control) {
    const auto* rect = control.getComponent<engine::RectTransform>();
    return rect ? std::min(rect->size().x, rect->size().y) * 0.5f : 0.0f;
}

}  // namespace vehicle
