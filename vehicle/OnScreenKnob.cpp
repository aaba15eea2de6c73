#include "vehicle/OnScreenKnob.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace vehicle {

void placeKnob(const engine::SceneObject& control, engine::Vec2 offset) {
    for (engine::SceneObject* child : control.transform().children()) {
        if (child->name() != "Knob") continue;
        if (auto* rect = child->getComponent<engine::RectTransform>()) rect->anchoredPosition = offset;
        return;
    }
}

}  // namespace vehicle
