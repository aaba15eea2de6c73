#pragma once
// A coloured rectangle, optionally showing a sprite, filling its object's
// RectTransform. Only images catch the pointer, and only with raycastTarget
// on (see PointerInput).

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;          // sprite asset name; empty: a plain rectangle
    bool raycastTarget = true;   // catches pointer input (and hides what is below it)

    static void describe(TypeBuilder<Image>& type) {
        type.field("color", &Image::color).field("sprite", &Image::sprite).field("raycastTarget", &Image::raycastTarget);
    }
};

}  // namespace engine
