#pragma once
// The glyph coverage bitmaps of every face and pixel size in use, packed in
// rows ("shelves") into one square single-channel image that the drawing
// uploads as a texture. Glyphs are rasterised on first use. When the image
// runs full, the glyphs that did not fit are left out for that frame and the
// atlas starts afresh before the next one (evictIfFull).

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

class UiFont;

class UiGlyphAtlas {
public:
    static constexpr int kSize = 1024;  // texels per side

    // A glyph's place in the atlas, in texels, and its offsets in pixels.
    struct Entry {
        int x = 0, y = 0;           // top-left texel; rows go down
        int width = 0, height = 0;  // 0 for blank glyphs (space)
        int left = 0, top = 0;      // see UiGlyphBitmap
    };

    UiGlyphAtlas();

    // Null when the glyph does not fit this frame.
    const Entry* find(const UiFont& font, int glyph, int pixelSize);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Whether pixels changed since the last call.
    bool takeChanged();
    // Between frames: forgets every glyph if some did not fit.
    void evictIfFull();

private:
    using Key = std::tuple<const UiFont*, int, int>;  // face, glyph, pixel size

    bool reserve(int width, int height, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    std::map<Key, Entry> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool changed_ = true;
    bool full_ = false;
    bool reportedFull_ = false;  // the warning is given once
};

}  // namespace engine
