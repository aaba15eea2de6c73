/*
 * Turns styled runs into positioned glyphs by way of one flat list of items. itemsOf decodes the
 * runs and looks up each character's glyph, advance and kerning; breakLines cuts the list into
 * index ranges; measure gives each range its size; layout then places the block and moves a pen
 * along each line. Lines hold indices, so the item list must not change once it has been broken.
 */
#include "engine/ui/paint/UiTextLayout.h"

#include "engine/ui/paint/UiFont.h"
#include "engine/ui/paint/UiFontFaces.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; a malformed sequence reads as one replacement character.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80            ? 1
                           : (lead >> 5) == 0x6   ? 2
                           : (lead >> 4) == 0xE   ? 3
                           : (lead >> 3) == 0x1E  ? 4
                                                  : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. E2 82 AC has length 3, so 0x7F >> 3 = 0x0F
        // leaves 0x2, and the next bytes make it 0x82 and then 0x20AC, the euro sign.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : kReplacement);
        // After a bad sequence only the lead byte is skipped, so the bytes behind it get their own
        // chance: C3 41 gives a replacement and then "A".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// One character with its style and measurements.
struct Item {
    char32_t codepoint;
    const UiFont* face;
    int glyph;
    float size;
    float advance;
    float kerning;  // with the character before it, when both share face and size
    Color color;
};

struct Line {
    std::size_t begin = 0, end = 0;  // items, end exclusive, trailing spaces left out
    float width = 0.0f;
    float ascent = 0.0f, height = 0.0f;
};

std::vector<Item> itemsOf(const std::vector<RichTextRun>& runs, const UiFontFaces& faces) {
    std::vector<Item> items;
    for (const RichTextRun& run : runs) {
        const UiFont* face = faces.face(run.bold, run.italic);
        // The negated comparison also skips a NaN size, which compares false with everything.
        if (face == nullptr || !(run.size > 0.0f)) continue;  // nothing to show at size 0 or below
        for (char32_t codepoint : decodeUtf8(run.text)) {
            const bool newline = codepoint == U'\n';
            const int glyph = newline ? 0 : face->glyphIndex(codepoint);
            // The character after a newline is kerned against glyph 0 here, which does no harm
            // because step and layout ignore the kerning of a line's first item.
            const bool sameStyle = !items.empty() && items.back().face == face && items.back().size == run.size;
            items.push_back({codepoint, face, glyph, run.size, newline ? 0.0f : face->advance(glyph, run.size),
                             sameStyle ? face->kerning(items.back().glyph, glyph, run.size) : 0.0f, run.color});
        }
    }
    return items;
}

// The pen movement from the line's start or the previous character to after this one.
float step(const std::vector<Item>& items, std::size_t i, std::size_t lineBegin) {
    return (i > lineBegin ? items[i].kerning : 0.0f) + items[i].advance;
}

void measure(Line& line, const std::vector<Item>& items, const UiFont& firstFace, float firstSize) {
    float descent = 0.0f, gap = 0.0f;
    line.width = line.ascent = 0.0f;
    const auto include = [&](const UiFont& face, float size) {
        line.ascent = std::max(line.ascent, face.ascent(size));
        descent = std::min(descent, face.descent(size));
        gap = std::max(gap, face.lineGap(size));
    };
    for (std::size_t i = line.begin; i < line.end; ++i) {
        line.width += step(items, i, line.begin);
        include(*items[i].face, items[i].size);
    }
    if (line.begin == line.end) include(firstFace, firstSize);  // an empty line keeps its height
    // Descent is zero or negative, so subtracting it adds height: ascent 15, descent -4 and gap 1
    // give 20.
    line.height = line.ascent - descent + gap;
}

// Fills lines greedily. With "aa bb", 10 units a character and a width of 45, the last b would
// reach 50, so the line ends at the space as [0, 2) and the next starts at item 3.
std::vector<Line> breakLines(const std::vector<Item>& items, float maxWidth) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<Line> lines;
    std::size_t begin = 0, lastSpace = kNone;
    float width = 0.0f;  // of items [begin, i)
    const auto push = [&](std::size_t end) {
        while (end > begin && items[end - 1].codepoint == U' ') --end;
        lines.push_back(Line{begin, end});
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool space = items[i].codepoint == U' ';
        if (items[i].codepoint == U'\n') {
            push(i);
            begin = i + 1;
            width = 0.0f;
            lastSpace = kNone;
            continue;
        }
        // A space never starts a new line; it may hang over the edge and is trimmed by push. The i
        // > begin test gives each wrapped line at least one character, even one wider than
        // maxWidth.
        if (!space && i > begin && width + step(items, i, begin) > maxWidth) {
            push(lastSpace != kNone ? lastSpace : i);
            begin = lastSpace != kNone ? lastSpace + 1 : i;
            width = 0.0f;
            // Summed afresh because the new first item no longer counts its kerning.
            for (std::size_t k = begin; k < i; ++k) width += step(items, k, begin);
            lastSpace = kNone;
        }
        if (space) lastSpace = i;
        width += step(items, i, begin);
    }
    // Runs even when nothing is left, so a text ending in a newline gets an empty last line.
    push(items.size());
    return lines;
}

float horizontalShare(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return 0.5f;
        case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// 0: the block hangs from the top, 0.5: centred, 1: stands on the bottom.
float verticalShare(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return 0.5f;
        case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

}  // namespace

std::vector<UiLaidGlyph> UiTextLayout::layout(const std::vector<RichTextRun>& runs, const UiRect& area,
                                              TextAlignment alignment, const UiFontFaces& faces) {
    const std::vector<Item> items = itemsOf(runs, faces);
    // The measuring below takes items.front() as the style of empty lines, so there must be an
    // item.
    if (items.empty()) return {};
    std::vector<Line> lines = breakLines(items, area.size().x);
    float blockHeight = 0.0f;
    for (Line& line : lines) {
        measure(line, items, *items.front().face, items.front().size);
        blockHeight += line.height;
    }
    std::vector<UiLaidGlyph> glyphs;
    // For an area from 0 to 100 and a centred block of 40, top is 100 - 60 * 0.5 = 70. A block of
    // 140 makes the spare height negative and starts at 120, running over both edges equally.
    float top = area.max.y - (area.size().y - blockHeight) * verticalShare(alignment);
    for (const Line& line : lines) {
        Vec2 pen{area.min.x + (area.size().x - line.width) * horizontalShare(alignment), top - line.ascent};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (i > line.begin) pen.x += item.kerning;
            if (item.codepoint != U' ') glyphs.push_back({item.face, item.glyph, item.size, pen, item.color});
            pen.x += item.advance;
        }
        top -= line.height;
    }
    return glyphs;
}

}  // namespace engine
