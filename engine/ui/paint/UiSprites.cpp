#include "engine/ui/paint/UiSprites.h"

#include "engine/ui/paint/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

enum class SpriteShape { Rectangle, Rounded, Panel, Circle, Ring, Pointer };

struct NamedShape {
    std::string_view name;
    SpriteShape shape;
};

constexpr std::array kSprites{
    NamedShape{"", SpriteShape::Rectangle},   NamedShape{"button", SpriteShape::Rounded},
    NamedShape{"rounded", SpriteShape::Rounded}, NamedShape{"panel", SpriteShape::Panel},
    NamedShape{"circle", SpriteShape::Circle},   NamedShape{"ring", SpriteShape::Ring},
    NamedShape{"pointer", SpriteShape::Pointer},
};

SpriteShape shapeOf(std::string_view name) {
    for (const NamedShape& sprite : kSprites)
        if (sprite.name == name) return sprite.shape;
    return SpriteShape::Rectangle;
}

// The drop: a circle of radius r and, tip up, a square of side r turned 45
// degrees with one corner on the circle's centre, so the two sides from the
// tip touch the circle. From the circle's bottom to the tip it is r + r * sqrt(2)
// tall; it is centred in the rectangle and fills its shorter side's height.
void drawPointer(const UiRect& rect, Color color, UiTurn turn, UiDrawList& out) {
    constexpr float kSqrt2 = 1.41421356f;
    const float shorter = std::min(rect.size().x, rect.size().y);
    const float radius = shorter / (1.0f + kSqrt2);
    const Vec2 circleAt{rect.center().x, rect.center().y - shorter * 0.5f + radius};
    const Vec2 squareCentre{circleAt.x, circleAt.y + radius * kSqrt2 * 0.5f};
    const Vec2 halfSquare(radius * 0.5f);
    out.addEllipse({circleAt - Vec2(radius), circleAt + Vec2(radius)}, color, 0.0f, turn);
    // The square turns about its own centre by 45 degrees, and with the whole
    // drop about the rectangle's centre: its centre moves with the drop.
    const Vec2 offset = squareCentre - turn.pivot;
    const float c = std::cos(turn.radians), s = std::sin(turn.radians);
    const Vec2 turnedCentre = turn.pivot + Vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
    out.addRectangle({turnedCentre - halfSquare, turnedCentre + halfSquare}, color, 0.0f,
                     {turnedCentre, turn.radians + 0.78539816f});
}

}  // namespace

bool UiSprites::known(std::string_view name) {
    return std::any_of(kSprites.begin(), kSprites.end(), [&](const NamedShape& s) { return s.name == name; });
}

void UiSprites::draw(std::string_view name, const UiRect& rect, Color color, UiDrawList& out, float turnRadians) {
    const float shorter = std::min(rect.size().x, rect.size().y);
    const UiTurn turn{rect.center(), turnRadians};
    switch (shapeOf(name)) {
        case SpriteShape::Rectangle: out.addRectangle(rect, color, 0.0f, turn); break;
        case SpriteShape::Rounded: out.addRectangle(rect, color, std::min(shorter * 0.25f, 16.0f), turn); break;
        case SpriteShape::Panel: out.addRectangle(rect, color, 8.0f, turn); break;
        case SpriteShape::Circle: out.addEllipse(rect, color, 0.0f, turn); break;
        case SpriteShape::Ring: out.addEllipse(rect, color, shorter * 0.12f, turn); break;
        case SpriteShape::Pointer: drawPointer(rect, color, turn, out); break;
    }
}

}  // namespace engine
