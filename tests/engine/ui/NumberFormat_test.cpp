// How numbers read on screen and in log lines: fixed-point midpoints, the
// default format, grouping and the race clock.

#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::NumberFormat;

// Ties are judged on the exact binary value a double holds, not on the decimal literal. 9.95 is
// stored a little below 9.95 and so gives 9.9, and 1.005 gives 1.00 for the same reason.
TEST(NumberFormat, FixedPointRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 0.49999999999999994 guards against rounding by adding 0.5 and truncating, because that sum
    // becomes 1.0 in double arithmetic. 4503599627370495.5 is the largest double that still has a
    // fraction, and 999999999999999872 is the last double below 1e18. The value of -2^64 no longer
    // fits a 64-bit integer.
    const Case cases[] = {
        {12.6, 0, "13"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},  // not to even
        {-0.5, 0, "-1"},
        {-2.5, 0, "-3"},
        {0.49999999999999994, 0, "0"},  // just below the midpoint
        {2.4, 0, "2"},
        {-0.4, 0, "-0"},  // the sign survives rounding to zero
        {0.0, 0, "0"},
        {999.5, 0, "1000"},  // the carry adds a digit
        {1234567.0, 0, "1234567"},
        {12.45, 1, "12.4"},  // stored as 12.4499999...
        {12.25, 1, "12.3"},  // exactly representable: a true midpoint
        {9.95, 1, "9.9"},
        {0.05, 1, "0.1"},    // stored as 0.0500000000000000027...
        {1.005, 2, "1.00"},
        {7.0, 2, "7.00"},
        {1e20, 0, "100000000000000000000"},
        // Around the largest whole numbers the integer path takes, and past it.
        {4503599627370495.5, 0, "4503599627370496"},  // a midpoint, at 2^52
        {9007199254740993.0, 0, "9007199254740992"},  // stored as 2^53
        {999999999999999872.0, 0, "999999999999999872"},
        {1e18, 0, "1000000000000000000"},
        {-18446744073709551616.0, 0, "-18446744073709551616"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::fixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
}

TEST(NumberFormat, AFloatRoundsOnItsOwnExactValue) {
    // Widening a float to double is exact, so the error of the float itself decides the digit.
    EXPECT_EQ(NumberFormat::fixed(12.45f, 1), "12.4");  // 12.4499998...
    EXPECT_EQ(NumberFormat::fixed(0.25f, 1), "0.3");
    EXPECT_EQ(NumberFormat::fixed(12.6f, 0) + " $", "13 $");
}

TEST(NumberFormat, NonFiniteValuesAndOutOfRangeDecimalsStaySane) {
    EXPECT_EQ(NumberFormat::fixed(std::numeric_limits<double>::quiet_NaN(), 0), "NaN");
    EXPECT_EQ(NumberFormat::fixed(std::numeric_limits<double>::infinity(), 1), "∞");
    EXPECT_EQ(NumberFormat::fixed(-std::numeric_limits<double>::infinity(), 1), "-∞");
    // A negative count of decimals acts as zero, so 1.25 gives 1.
    EXPECT_EQ(NumberFormat::fixed(1.25, -3), "1");
    EXPECT_EQ(NumberFormat::fixed(0.1, 40), "0.100000000000000");  // clamped to 15 decimals
}

// Grouping works on the digits after rounding: 999.5 first becomes 1000 and only then gets its
// separator. The minus sign does not count as a digit, so -1234.5 gives -1,235.
TEST(NumberFormat, IntegersAndGroupedNumbers) {
    EXPECT_EQ(NumberFormat::integer(-42), "-42");
    EXPECT_EQ(NumberFormat::integer(0), "0");
    struct Case {
        double value;
        int decimals;
        // An empty initialiser takes the default separators, a comma between groups and a point
        // before decimals. The last case gives the group separator first and the decimal separator
        // second.
        engine::NumberLocale locale;
        const char* expected;
    };
    const Case cases[] = {
        {1234567.891, 2, {}, "1,234,567.89"},
        {999.5, 0, {}, "1,000"},
        {-1234.5, 0, {}, "-1,235"},
        {12.0, 0, {}, "12"},
        {123456.0, 0, {}, "123,456"},
        {1234.5, 1, {" ", ","}, "1 234,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::grouped(c.value, c.decimals, c.locale), c.expected) << c.value;
}

// 0.1f holds slightly more than 0.1, but 0.1 reads back as the same float, so no further digits
// appear. The exponent form starts at 1e7 and is in use at 0.00001, while 1234567 and 0.0001 stay
// plain.
TEST(NumberFormat, GeneralIsTheShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {60.0f, "60"},
        {60.5f, "60.5"},
        {0.1f, "0.1"},
        {-12.25f, "-12.25"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-∞"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::general(c.value), c.expected) << c.value;
}

// Hundredths are cut off, not rounded, so 59.999 stays at 00:59:99 and does not roll over to a
// minute. Minutes are not folded into hours and may outgrow two digits: 6000.25 is 100 minutes and
// 25 hundredths. -1 gives an empty text although -5.5 and -65 are still formatted.
TEST(NumberFormat, ClockShowsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {
        {100.0f, "01:40:00"},
        {59.999f, "00:59:99"},
        {65.5f, "01:05:50"},
        {0.05f, "00:00:05"},
        {-1.0f, ""},
        {0.0f, "00:00:00"},
        {3600.0f, "60:00:00"},
        {6000.25f, "100:00:25"},
        {-5.5f, "00:-05:-50"},  // remainders keep the sign of t
        {-65.0f, "-01:-05:00"},
        {599999.0f, "9999:59:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::clock(c.seconds), c.expected) << c.seconds;
}

}  // namespace
