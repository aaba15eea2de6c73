#include "engine/ui/paint/UiSprites.h"

#include "engine/ui/paint/UiDrawList.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

enum class SpriteShape { Rectangle, Rounded, Panel, Circle, Ring };

struct NamedShape {
    std::string_view name;
    SpriteShape shape;
};

constexpr std::array kSprites{
    NamedShape{"", SpriteShape::Rectangle},   NamedShape{"button", SpriteShape::Rounded},
    NamedShape{"rounded", SpriteShape::Rounded}, NamedShape{"panel", SpriteShape::Panel},
    NamedShape{"circle", SpriteShape::Circle},   NamedShape{"ring", SpriteShape::Ring},
};

SpriteShape shapeOf(std::string_view name) {
    for (const NamedShape& sprite : kSprites)
        if (sprite.name == name) return sprite.shape;
    return SpriteShape::Rectangle;
}

}  // namespace

bool UiSprites::known(std::string_view name) {
    return std::any_of(kSprites.begin(), kSprites.end(), [&](const NamedShape& s) { return s.name == name; });
}

void UiSprites::draw(std::string_view name, const UiRect& rect, Color color, UiDrawList& out) {
    const float shorter = std::min(rect.size().x, rect.size().y);
    switch (shapeOf(name)) {
        case SpriteShape::Rectangle: out.addRectangle(rect, color); break;
        case SpriteShape::Rounded: out.addRectangle(rect, color, std::min(shorter * 0.25f, 16.0f)); break;
        case SpriteShape::Panel: out.addRectangle(rect, color, 8.0f); break;
        case SpriteShape::Circle: out.addEllipse(rect, color); break;
        case SpriteShape::Ring: out.addEllipse(rect, color, shorter * 0.12f); break;
    }
}

}  // namespace engine
