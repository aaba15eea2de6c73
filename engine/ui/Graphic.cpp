/*
 * The alpha is worked out anew per call; color itself stays unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::shownColor() const {
    Color shown = color;
    shown.a *= CanvasGroup::effectiveAlpha(object());
    return shown;
}

}  // namespace engine
