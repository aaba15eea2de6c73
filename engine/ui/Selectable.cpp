/*
 * Works out a control's look on each call from the interactable switch, the CanvasGroups and the
 * two pointer flags, so no stored look has to be refreshed when one of them changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::interactableAt(object()); }

SelectableLook Selectable::look() const {
    // The order is the priority: disabled beats held, and held beats hovered.
    if (!isInteractable()) return SelectableLook::Disabled;
    if (held_) return SelectableLook::Pressed;
    return hovered_ ? SelectableLook::Highlighted : SelectableLook::Normal;
}

Color Selectable::lookColor() const {
    switch (look()) {
        case SelectableLook::Normal: return colors.normal;
        case SelectableLook::Highlighted: return colors.highlighted;
        case SelectableLook::Pressed: return colors.pressed;
        case SelectableLook::Disabled: return colors.disabled;
    }
    return colors.normal;
}

}  // namespace engine
