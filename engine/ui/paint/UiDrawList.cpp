/*
 * Turns rectangles, ellipses and glyphs into six vertices each, appended in call order, which is
 * also the drawing order. The public methods differ only in shape kind, radius and texture
 * coordinates; one shared routine drops invisible quads, turns the corners and writes the
 * vertices.
 */
#include "engine/ui/paint/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiDrawList::addRectangle(const UiRect& rect, Color color, float cornerRadius, UiTurn turn) {
    const Vec2 half = rect.size() * 0.5f;
    // Caps the radius at half the shorter side, so a 100 by 20 rectangle asked for radius 50 gets
    // 10 and ends in half circles.
    addQuad(rect, {}, color, UiShapeKind::RoundedRectangle, std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y)),
            turn);
}

void UiDrawList::addEllipse(const UiRect& rect, Color color, float ringThickness, UiTurn turn) {
    addQuad(rect, {}, color, UiShapeKind::Ellipse, std::max(ringThickness, 0.0f), turn);
}

void UiDrawList::addGlyph(const UiRect& rect, const UiRect& uv, Color color) {
    addQuad(rect, uv, color, UiShapeKind::Glyph, 0.0f);
}

void UiDrawList::addQuad(const UiRect& rect, const UiRect& uv, Color color, UiShapeKind shape, float radius,
                         UiTurn turn) {
    const Vec2 size = rect.size();
    // Fully transparent or empty quads add no vertices.
    if (color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    const Vec2 half = size * 0.5f;
    const float cosTurn = std::cos(turn.radians), sinTurn = std::sin(turn.radians);
    const auto turned = [&](Vec2 point) {
        const Vec2 offset = point - turn.pivot;
        return turn.pivot + Vec2(offset.x * cosTurn - offset.y * sinTurn, offset.x * sinTurn + offset.y * cosTurn);
    };
    // tx and ty run from 0 to 1 across the quad. Only the position is turned; local stays in the
    // unturned frame, going from -half to +half, so the shape is cut out as if upright.
    const auto corner = [&](float tx, float ty) {
        // uv rows go down the atlas while interface y goes up.
        return UiVertex{turned({rect.min.x + size.x * tx, rect.min.y + size.y * ty}),
                        {uv.min.x + (uv.max.x - uv.min.x) * tx, uv.max.y - (uv.max.y - uv.min.y) * ty},
                        color,
                        {half.x * (2.0f * tx - 1.0f), half.y * (2.0f * ty - 1.0f)},
                        half,
                        static_cast<float>(shape),
                        radius};
    };
    // Two triangles sharing the diagonal from bottom left to top right, both counter-clockwise
    // with y up.
    const UiVertex bottomLeft = corner(0, 0), bottomRight = corner(1, 0), topRight = corner(1, 1),
                   topLeft = corner(0, 1);
    vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

}  // namespace engine
