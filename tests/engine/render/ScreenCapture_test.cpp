/*
 * Checks when a captured picture counts as blank, running one test over a table of small RGBA
 * pictures. A picture is blank when its pixels share one red, green and blue; differing alpha is
 * ignored, and a picture without pixels is blank too.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct BlankCase {
    const char* label;
    std::vector<std::uint8_t> rgba;
    bool blank;
};

// GoogleTest finds this overload through the type's namespace and prints the label for a case
// instead of its raw bytes, so it must stay beside the struct.
void PrintTo(const BlankCase& c, std::ostream* out) { *out << c.label; }

class BlankPictureTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankPictureTest, IsBlankOnlyWhenEveryPixelHasOneColour) {
    EXPECT_EQ(engine::ScreenCapture::isBlank(GetParam().rgba), GetParam().blank);
}

// Four-pixel pictures; the one differing pixel sits last, where a check that
// stops early would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlankPictureTest,
    ::testing::Values(BlankCase{"NoPixels", {}, true},
                      BlankCase{"OnePixel", {9, 9, 9, 255}, true},
                      BlankCase{"OneColour", {40, 80, 120, 255, 40, 80, 120, 255, 40, 80, 120, 255, 40, 80, 120, 255}, true},
                      BlankCase{"OnlyAlphaDiffers", {40, 80, 120, 255, 40, 80, 120, 0, 40, 80, 120, 255, 40, 80, 120, 7}, true},
                      BlankCase{"LastPixelRedDiffers", {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 0, 0, 255}, false},
                      BlankCase{"LastPixelBlueDiffers", {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 1, 255}, false},
                      BlankCase{"FirstPixelDiffers", {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
