#pragma once
// One transparency and two switches for an object and all its descendants.
// Groups nest: an element's effective alpha is the product of the alphas of
// every enabled group on its object and its ancestors, and an element is
// interactable / catches the pointer only if every such group allows it.
// A disabled group component counts as absent.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           // 0 transparent .. 1 opaque
    bool interactable = true;     // buttons, toggles and sliders below respond
    bool blocksRaycasts = true;   // elements below can be hit by the pointer

    static float effectiveAlpha(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);
    static bool blocksRaycastsAt(const SceneObject& object);

    static void describe(TypeBuilder<CanvasGroup>& type) {
        type.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace engine
