#pragma once
// What texts and images share: a colour, shown multiplied by the alpha of the
// canvas groups above (CanvasGroup). The component's enabled switch is its
// drawing switch.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // color with its alpha multiplied by the effective group alpha: what the
    // drawing uses.
    Color shownColor() const;
};

}  // namespace engine
