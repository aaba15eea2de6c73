/*
 * Loads a TrueType file into memory and answers metric and bitmap queries through stb_truetype.
 * Loading reads the bytes, finds the first face, initialises stb's view of it and caches the
 * vertical metrics; a UiFont exists only if all of that succeeded, so the queries need no validity
 * check. Metrics are held in font units and scaled to the requested em size on each call. The stb
 * implementation is compiled here, so no other source file may define its implementation macro.
 */
#include "engine/ui/paint/UiFont.h"

#include "engine/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

// info points into data, so the bytes must not be resized or replaced after stbtt_InitFont.
// Holding the face through a pointer keeps both in place when ownership moves.
struct UiFont::Face {
    std::vector<unsigned char> data;  // stb_truetype reads from it for the face's lifetime
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

std::unique_ptr<UiFont> UiFont::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::error("Font not found: " + path + "; texts are not drawn");
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file gets offset -1 without calling stb, which would otherwise read from a buffer
    // with no bytes.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::error("Not a TrueType font: " + path + "; texts are not drawn");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<UiFont>(new UiFont(std::move(face)));
}

UiFont::UiFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
UiFont::~UiFont() = default;

// Pixels per font unit: with 2048 units per em and size 32 it is 1/64, so an advance of 1024 units
// becomes 16 pixels.
float UiFont::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

int UiFont::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float UiFont::ascent(float size) const { return static_cast<float>(face_->ascent) * scale(size); }
float UiFont::descent(float size) const { return static_cast<float>(face_->descent) * scale(size); }
float UiFont::lineGap(float size) const { return static_cast<float>(face_->lineGap) * scale(size); }

float UiFont::advance(int glyph, float size) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advanceWidth, &leftBearing);
    return static_cast<float>(advanceWidth) * scale(size);
}

float UiFont::kerning(int left, int right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * scale(size);
}

UiGlyphBitmap UiFont::rasterize(int glyph, float size) const {
    const float s = scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline: y0 = -12 and y1 = 3 give a height of 15 and
    // a top of 12, with 3 rows below the baseline.
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    UiGlyphBitmap bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    bitmap.top = -y0;  // stb's y grows downwards from the baseline
    // A glyph without an outline, such as a space, comes back with no coverage bytes.
    if (bitmap.width <= 0 || bitmap.height <= 0) return bitmap;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    // The row stride equals the width, so rows are packed without padding and match the buffer
    // size above.
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, s, s,
                          glyph);
    return bitmap;
}

}  // namespace engine
