#pragma once
// One frame's interface drawing as a list of triangles in interface pixels
// (origin bottom-left), in drawing order. Every quad carries its own shape,
// so shapes and glyphs interleave in one draw call with one texture (the
// glyph atlas); the fragment shader (UiRenderer) cuts the shapes out with
// anti-aliased edges.

#include "engine/Math.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine {

// How the fragment shader reads a quad (UiVertex::shape).
enum class UiShapeKind { RoundedRectangle = 0, Ellipse = 1, Glyph = 2 };

struct UiVertex {
    Vec2 position;  // interface pixels
    Vec2 uv;        // glyphs: atlas texture coordinates
    Color color;
    Vec2 local;     // pixels from the quad's centre
    Vec2 halfSize;  // the quad's half size in pixels
    float shape;    // UiShapeKind
    float radius;   // rounded rectangle: corner radius; ellipse: ring thickness, 0 filled
};

// A quad turned about a point: counter-clockwise radians on the screen
// (interface y up). The shape is cut out in the quad's own frame, so a turned
// rounded rectangle or ellipse keeps its look.
struct UiTurn {
    Vec2 pivot{0.0f};  // interface pixels
    float radians = 0.0f;
};

class UiDrawList {
public:
    void addRectangle(const UiRect& rect, Color color, float cornerRadius = 0.0f, UiTurn turn = {});
    // ringThickness 0: a filled ellipse.
    void addEllipse(const UiRect& rect, Color color, float ringThickness = 0.0f, UiTurn turn = {});
    // uv: the glyph's atlas rectangle, min at the top-left texel corner.
    void addGlyph(const UiRect& rect, const UiRect& uv, Color color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }
    void clear() { vertices_.clear(); }

private:
    void addQuad(const UiRect& rect, const UiRect& uv, Color color, UiShapeKind shape, float radius, UiTurn turn = {});

    std::vector<UiVertex> vertices_;
};

}  // namespace engine
