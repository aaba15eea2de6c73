#pragma once
// One TrueType face (stb_truetype): glyph look-up, metrics and coverage
// bitmaps. Sizes are em sizes in pixels, as Text::fontSize is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct UiGlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen position to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> coverage;  // rows top to bottom, 0..255
};

class UiFont {
public:
    // Null (and one log line) when the file is missing or not a font.
    static std::unique_ptr<UiFont> load(const std::string& path);
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    // 0 is the face's "missing glyph" box.
    int glyphIndex(char32_t codepoint) const;

    // Per em size in pixels; ascent is positive up, descent negative.
    float ascent(float size) const;
    float descent(float size) const;
    float lineGap(float size) const;
    float advance(int glyph, float size) const;
    float kerning(int left, int right, float size) const;

    UiGlyphBitmap rasterize(int glyph, float size) const;

private:
    struct Face;
    explicit UiFont(std::unique_ptr<Face> face);
    float scale(float size) const;

    std::unique_ptr<Face> face_;
};

}  // namespace engine
