#pragma once
// The root of a piece of interface: a screen-space canvas covering the whole
// screen (Screen.h) in pixels. Its descendants with a RectTransform are laid
// out inside it; the component's enabled switch hides the whole canvas and
// takes it out of pointer hit tests. Of overlapping canvases the one with the
// higher sortOrder is on top; with equal sortOrder the later one in creation
// order is.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Canvas : public Component {
public:
    int sortOrder = 0;

    static void describe(TypeBuilder<Canvas>& type) { type.field("sortOrder", &Canvas::sortOrder); }
};

}  // namespace engine
