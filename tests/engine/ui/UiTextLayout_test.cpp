// Text layout with the real DejaVu faces (no GPU): where lines break and how
// lines sit in the rectangle. Skipped where the font package is missing.

#include "engine/ui/paint/UiTextLayout.h"

#include "engine/Log.h"
#include "engine/ui/paint/UiFont.h"
#include "engine/ui/paint/UiFontFaces.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::TextAlignment;
using engine::UiLaidGlyph;
using engine::UiRect;

class UiTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!faces.available()) GTEST_SKIP() << "the DejaVu font is not installed";
    }

    std::vector<UiLaidGlyph> layOut(const std::string& text, UiRect area, TextAlignment alignment) const {
        return engine::UiTextLayout::layout({{text, false, false, {1, 1, 1, 1}, 20.0f}}, area, alignment, faces);
    }
    // Glyphs per baseline, top line first.
    static std::vector<int> glyphsPerLine(const std::vector<UiLaidGlyph>& glyphs) {
        std::map<float, int, std::greater<>> lines;
        for (const UiLaidGlyph& glyph : glyphs) ++lines[glyph.pen.y];
        std::vector<int> counts;
        for (const auto& [baseline, count] : lines) counts.push_back(count);
        return counts;
    }

    engine::LogCapture log;
    engine::UiFontFaces faces;
};

TEST_F(UiTextLayoutTest, LinesBreakAtNewlinesSpacesAndOverlongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> glyphsPerLine;  // spaces are not glyphs
    };
    const Case cases[] = {
        {"drift king", 1000, {9}},
        {"drift king", 70, {5, 4}},       // "drift" fits, "king" goes down
        {"drift\nking", 1000, {5, 4}},
        {"дрифт король", 80, {5, 6}},      // Cyrillic breaks the same way
        {"WWWWWWWW", 60, {3, 3, 2}},      // no space: between letters
        {"a  b", 1000, {2}},
        {"a\xFF\xD0" "b", 1000, {4}},     // each broken byte shows as one replacement mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(glyphsPerLine(layOut(c.text, {{0, 0}, {c.width, 100}}, TextAlignment::UpperLeft)),
                  c.glyphsPerLine);
    }
}

TEST_F(UiTextLayoutTest, AlignmentPlacesTheLineInsideTheRectangle) {
    struct Case {
        TextAlignment alignment;
        float leftShare;  // of the free width, left of the line
        bool nearTop, nearBottom;
    };
    const UiRect area{{100, 100}, {400, 300}};
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0.0f, true, false},
        {TextAlignment::MiddleCenter, 0.5f, false, false},
        {TextAlignment::LowerRight, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const std::vector<UiLaidGlyph> glyphs = layOut("HUD", area, c.alignment);
        ASSERT_EQ(glyphs.size(), 3u);
        const UiLaidGlyph& last = glyphs.back();
        const float leftMargin = glyphs.front().pen.x - area.min.x;
        const float rightMargin = area.max.x - (last.pen.x + last.face->advance(last.glyph, last.size));
        EXPECT_NEAR(leftMargin, c.leftShare * (leftMargin + rightMargin), 0.5f);
        const float baseline = glyphs.front().pen.y;
        EXPECT_EQ(area.max.y - baseline < 25.0f, c.nearTop);
        EXPECT_EQ(baseline - area.min.y < 10.0f, c.nearBottom);
    }
}

}  // namespace
}  // namespace enginetest
