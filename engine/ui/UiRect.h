#pragma once
// An axis-aligned rectangle in screen pixels (or in a parent rectangle's
// local units), min at the bottom-left.

#include "engine/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included.
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
