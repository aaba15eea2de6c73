#pragma once
// Every number the interface shows goes through here, so that one rule decides
// how it reads.
//
// Fixed-point ("F0", "F1", ...): the value is rounded at the given number of
// decimals on its EXACT binary value, and an exact midpoint rounds half away
// from zero. This matches the fixed-point formatting of the runtime the game's
// texts were written against (exact decimal expansion, ties away from zero):
//     0.5 -> "1", 1.5 -> "2", 2.5 -> "3", -0.5 -> "-1", 12.6 -> "13"
// A value that only looks like a midpoint in decimal is not one in binary:
// 12.45 is stored as 12.4499999..., so with one decimal it reads "12.4".
// Negative values that round to zero keep their sign ("-0"), as that runtime
// does; not-a-number reads "NaN" and the infinities "∞" and "-∞".
// A float argument is widened to double first, which is exact, so a float
// rounds on its own exact value too.

#include <string>

namespace engine {

// The separators of the locale-aware variant.
struct NumberLocale {
    std::string groupSeparator = ",";   // between groups of three integer digits
    std::string decimalSeparator = ".";
};

class NumberFormat {
public:
    // "F<decimals>": decimals is clamped to 0..15.
    [[nodiscard]] static std::string fixed(double value, int decimals);
    // The plain integer, as the runtime's default format prints it ("-42").
    [[nodiscard]] static std::string integer(long long value);
    // The runtime's default format of a single-precision value ("{0}"): the
    // shortest text that reads back as the same float (60 -> "60", 60.5 ->
    // "60.5"), in scientific form from 1E+07 upward and below 1E-04 ("1E+07",
    // "1E-05"); negative zero reads "-0".
    [[nodiscard]] static std::string general(float value);
    // fixed() with the locale's separators and digit grouping: 1234567.891 with
    // 2 decimals reads "1,234,567.89".
    [[nodiscard]] static std::string grouped(double value, int decimals, const NumberLocale& locale = {});
    // The race clock, "{00:00}:{01:00}:{02:00}" of minutes, seconds and
    // hundredths. Each is computed in single precision and truncated toward
    // zero: minutes = t / 60, seconds = remainder of t / 60, hundredths =
    // remainder of (t * 100) / 100; remainders keep the sign of t, and each part
    // prints with at least two digits (a negative part as "-05"). Exactly -1
    // means "no clock" and reads as an empty string.
    //     100 -> "01:40:00", 59.999 -> "00:59:99", 65.5 -> "01:05:50"
    [[nodiscard]] static std::string clock(float seconds);
};

}  // namespace engine
