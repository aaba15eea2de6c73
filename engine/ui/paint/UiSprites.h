#pragma once
// The built-in procedural sprites an Image may name. There are no sprite
// image files: each name is a shape drawn at the image's rectangle.
//   ""                  plain rectangle
//   "button", "rounded" rounded rectangle, corner radius a quarter of the
//                       shorter side (at most 16 pixels)
//   "panel"             rounded rectangle with 8-pixel corners
//   "circle"            ellipse filling the rectangle
//   "ring"              ellipse outline, 12% of the shorter side thick
//   "pointer"           a drop shape whose tip points up (+y): a circle and a
//                       square turned 45 degrees whose sides touch it
// Any other name draws a plain rectangle. Every shape can be drawn turned
// about the rectangle's centre (counter-clockwise radians).

#include "engine/Math.h"
#include "engine/ui/UiRect.h"

#include <string_view>

namespace engine {

class UiDrawList;

class UiSprites {
public:
    static bool known(std::string_view name);
    static void draw(std::string_view name, const UiRect& rect, Color color, UiDrawList& out, float turnRadians = 0.0f);
};

}  // namespace engine
