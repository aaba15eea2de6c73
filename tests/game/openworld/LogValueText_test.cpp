// The default number format of the open-world log lines ("{0}" of a float).

#include "game/openworld/LogValueText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the text that LogValueText::number gives for single floats, from plain numbers through
// very large and very small ones to negative zero, NaN and infinity.
struct NumberCase {
    float value;
    const char* text;
};

class DefaultNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DefaultNumber, IsTheShortestTextThatReadsBackAsTheSameFloat) {
    EXPECT_EQ(LogValueText::number(GetParam().value), GetParam().text);
}

// The exponent form takes over at both ends of the range: 1234567 is still written out but 1e7
// becomes 1E+07, and 0.0001 is written out but 0.00001 becomes 1E-05.
INSTANTIATE_TEST_SUITE_P(
    Values, DefaultNumber,
    ::testing::Values(NumberCase{60.0f, "60"}, NumberCase{60.5f, "60.5"}, NumberCase{0.1f, "0.1"},
                      NumberCase{-12.25f, "-12.25"}, NumberCase{1234567.0f, "1234567"}, NumberCase{1e7f, "1E+07"},
                      NumberCase{std::numeric_limits<float>::max(), "3.4028235E+38"}, NumberCase{0.0001f, "0.0001"},
                      NumberCase{0.00001f, "1E-05"}, NumberCase{-0.0f, "-0"}, NumberCase{0.0f, "0"},
                      NumberCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      NumberCase{-std::numeric_limits<float>::infinity(), "-∞"}));

}  // namespace
