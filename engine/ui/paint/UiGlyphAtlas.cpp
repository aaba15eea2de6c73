/*
 * Looks glyphs up by face, index and pixel size; on a miss it rasterises the glyph and copies its
 * coverage onto the current shelf. A glyph that finds no room sets full_, and evictIfFull then
 * resets the entries, the pixels and the shelf position together. takeChanged reports when the
 * image has to be uploaded again.
 */
#include "engine/ui/paint/UiGlyphAtlas.h"

#include "engine/Log.h"
#include "engine/ui/paint/UiFont.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr int kPadding = 1;  // texels between glyphs, so filtering never bleeds

}  // namespace

UiGlyphAtlas::UiGlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

const UiGlyphAtlas::Entry* UiGlyphAtlas::find(const UiFont& font, int glyph, int pixelSize) {
    const Key key{&font, glyph, pixelSize};
    if (const auto it = entries_.find(key); it != entries_.end()) return &it->second;

    const UiGlyphBitmap bitmap = font.rasterize(glyph, static_cast<float>(pixelSize));
    Entry entry{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    // A blank glyph takes no room but still gets an entry, so later lookups skip the rasteriser.
    if (!bitmap.coverage.empty()) {
        if (!reserve(bitmap.width, bitmap.height, entry.x, entry.y)) {
            if (!reportedFull_) Log::warning("Glyph atlas is full; it is rebuilt for the next frame");
            reportedFull_ = full_ = true;
            return nullptr;
        }
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(entry.y + row) * kSize + static_cast<std::size_t>(entry.x)],
                        &bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width)],
                        static_cast<std::size_t>(bitmap.width));
        changed_ = true;
    }
    // std::map does not move its nodes, so the returned pointer holds until evictIfFull clears the
    // map.
    return &entries_.emplace(key, entry).first->second;
}

bool UiGlyphAtlas::reserve(int width, int height, int& x, int& y) {
    if (width + kPadding > kSize || height + kPadding > kSize) return false;
    if (shelfX_ + width + kPadding > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kSize) return false;
    // A 10-texel-wide glyph on an empty shelf lands at x = 1 and moves shelfX_ to 11, so the next
    // one starts at 12 and texel 11 stays blank.
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

bool UiGlyphAtlas::takeChanged() { return std::exchange(changed_, false); }

void UiGlyphAtlas::evictIfFull() {
    if (!full_) return;
    entries_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    changed_ = true;
}

}  // namespace engine
