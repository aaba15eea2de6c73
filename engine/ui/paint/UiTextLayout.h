#pragma once
// Places the glyphs of a text (its rich text runs) in a rectangle: lines
// break at "\n" and, where a line would run past the rectangle's width, at
// the last space (a single word longer than the width breaks between
// letters). Lines are as tall as their largest run; the block of lines and
// each line are aligned as the Text asks. Texts may run past the top and
// bottom of their rectangle. Interface pixels, origin bottom-left.

#include "engine/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine {

class UiFont;
class UiFontFaces;

struct UiLaidGlyph {
    const UiFont* face = nullptr;
    int glyph = 0;
    float size = 0.0f;  // em size, interface pixels
    Vec2 pen;           // the glyph's origin on its baseline
    Color color;
};

class UiTextLayout {
public:
    static std::vector<UiLaidGlyph> layout(const std::vector<RichTextRun>& runs, const UiRect& area,
                                           TextAlignment alignment, const UiFontFaces& faces);
};

}  // namespace engine
