// The limit sign's number: which limits it can show and how the strokes of
// the digits are laid out on the plate.

#include "game/openworld/SpeedLimitSign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

TEST(SpeedLimitSign, ShowsWholeKilometresPerHourAndNothingForALimitItCannotShow) {
    const struct {
        float limit;
        std::optional<std::string> text;
    } cases[] = {
        {60.0f, "60"},          {0.0f, "0"},           {42.5f, "43"},       {999.4f, "999"},
        {999.6f, std::nullopt}, {-5.0f, std::nullopt}, {NAN, std::nullopt}, {INFINITY, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(SpeedLimitSign::limitText(c.limit), c.text);
    }
}

TEST(SpeedLimitSign, EachDigitLightsItsOwnStrokesSideBySideWithinThePlate) {
    SpeedLimitSign sign;
    const struct {
        const char* text;
        std::size_t strokes;
        bool edgeDigitsFillTheirCells;  // a "1" stands on the right of its cell, as in print
    } cases[] = {{"1", 2, false},  {"8", 7, true},     {"60", 12, true},
                 {"90", 12, true}, {"110", 10, false}, {"888", 21, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto strokes = sign.strokesFor(c.text);
        ASSERT_EQ(strokes.size(), c.strokes);
        float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        for (const SpeedLimitSign::Stroke& stroke : strokes) {
            left = std::min(left, stroke.centre.x - stroke.size.x / 2);
            right = std::max(right, stroke.centre.x + stroke.size.x / 2);
            bottom = std::min(bottom, stroke.centre.y - stroke.size.y / 2);
            top = std::max(top, stroke.centre.y + stroke.size.y / 2);
            EXPECT_LE(stroke.centre.z + stroke.size.z / 2, 1e-6f) << "strokes stand on the reading side";
        }
        EXPECT_LE(right - left, sign.maximumWidth + 1e-5f);
        EXPECT_LE(top - bottom, sign.digitHeight + 1e-5f);
        if (c.edgeDigitsFillTheirCells) {
            EXPECT_NEAR(left + right, 0.0f, 1e-5f) << "centred";
        }
        EXPECT_NEAR(top + bottom, 0.0f, 1e-5f);
    }
    // Digits differ by their strokes: a seven-segment table that repeats a
    // pattern would show the wrong number.
    for (char a = '0'; a <= '9'; ++a)
        for (char b = static_cast<char>(a + 1); b <= '9'; ++b)
            EXPECT_NE(SpeedLimitSign::strokesOf(a), SpeedLimitSign::strokesOf(b));
    EXPECT_EQ(SpeedLimitSign::strokesOf('x'), 0);
}

}  // namespace
