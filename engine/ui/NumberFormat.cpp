#include "engine/ui/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {
namespace {

// Whether magnitude (finite, > 0) lies exactly halfway between its two
// neighbours at decimals places, that is magnitude x 10^decimals = n + 1/2.
// Written as odd x 2^e, magnitude x 10^decimals x 2 = odd x 5^decimals x
// 2^(e + decimals + 1), an odd integer exactly when e + decimals + 1 == 0.
bool isExactMidpoint(double magnitude, int decimals) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction x 2^exponent
    constexpr int kMantissaBits = std::numeric_limits<double>::digits;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
    const int oddExponent = exponent - kMantissaBits + std::countr_zero(mantissa);
    return oddExponent + decimals + 1 == 0;
}

// magnitude (finite, >= 0) with exactly decimals fraction digits, correctly
// rounded from its exact value (ties go to even).
std::string exactFixed(double magnitude, int decimals) {
    char text[400];  // the largest double has 309 integer digits
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

// The magnitude of value rounded half away from zero at decimals places, as
// integer digits and fraction digits without sign or separators.
struct Digits {
    std::string integer;
    std::string fraction;
};

// Below this a whole number fits a 64-bit unsigned integer, rounding included.
constexpr double kWholeFastPathLimit = 1e18;

Digits roundedMagnitude(double magnitude, int decimals) {
    // With no decimals, std::round is this rounding exactly: it rounds the
    // exact binary value, half away from zero (every HUD number takes this way).
    if (decimals == 0 && magnitude < kWholeFastPathLimit)
        return {std::to_string(static_cast<std::uint64_t>(std::round(magnitude))), {}};
    std::string kept;
    if (magnitude != 0.0 && isExactMidpoint(magnitude, decimals)) {
        // One more place holds the whole value, ending in the 5 that rounds up.
        kept = exactFixed(magnitude, decimals + 1);
        kept.pop_back();
        kept.erase(std::remove(kept.begin(), kept.end(), '.'), kept.end());
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    } else {
        // Not a midpoint: the nearest neighbour is the answer in any rounding mode.
        kept = exactFixed(magnitude, decimals);
        kept.erase(std::remove(kept.begin(), kept.end(), '.'), kept.end());
    }
    const std::size_t integerLength = kept.size() - static_cast<std::size_t>(decimals);
    return {kept.substr(0, integerLength), kept.substr(integerLength)};
}

std::string withGroups(const std::string& integerDigits, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) out += separator;
        out += integerDigits[i];
    }
    return out;
}

// Not-a-number and the infinities read the same in every format.
std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-∞" : "∞";
}

std::string format(double value, int decimals, const NumberLocale* locale) {
    if (!std::isfinite(value)) return nonFinite(value);
    decimals = std::clamp(decimals, 0, 15);
    const Digits digits = roundedMagnitude(std::fabs(value), decimals);
    std::string out = std::signbit(value) ? "-" : "";
    out += locale ? withGroups(digits.integer, locale->groupSeparator) : digits.integer;
    if (decimals > 0) out += (locale ? locale->decimalSeparator : ".") + digits.fraction;
    return out;
}

// Below this many significant places a float prints in scientific form once
// its decimal point would fall beyond them (1E+07, but 12345678 stays).
constexpr int kFloatDisplayPlaces = 7;
// Digits before the point, counted negative for zeros after it, below which
// a value prints in scientific form (0.0001 has -3 and stays, 1E-05 does not).
constexpr int kSmallestFixedPointPosition = -3;

struct ShortestDigits {
    std::string digits;  // significant digits, no leading or trailing zeros
    int pointPosition;   // digits before the decimal point (may be <= 0)
};

// The shortest digits that read back as value, which must be finite and > 0.
ShortestDigits shortestDigits(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    const std::size_t exponentMark = written.find('e');
    std::string digits;
    for (char c : written.substr(0, exponentMark))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(written.substr(exponentMark + 1)).c_str());
    return {digits, exponent + 1};
}

std::string scientific(const ShortestDigits& d) {
    std::string out(1, d.digits.front());
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int exponent = d.pointPosition - 1;
    const std::string magnitude = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude.size() < 2) out += '0';
    return out + magnitude;
}

std::string positional(const ShortestDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.pointPosition <= 0) return "0." + std::string(static_cast<std::size_t>(-d.pointPosition), '0') + d.digits;
    if (d.pointPosition >= count) return d.digits + std::string(static_cast<std::size_t>(d.pointPosition - count), '0');
    return d.digits.substr(0, static_cast<std::size_t>(d.pointPosition)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.pointPosition));
}

// printf's "%02d" of the magnitude, signed, written at out: the clock's fields
// change every frame of a race, so this stays clear of printf's format parsing
// and of building strings. Returns the end of what it wrote (at most 12 chars).
char* twoDigits(char* out, int part) {
    const unsigned magnitude = part < 0 ? 0u - static_cast<unsigned>(part) : static_cast<unsigned>(part);
    if (part < 0) *out++ = '-';
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 10, magnitude).ptr;
}

}  // namespace

std::string NumberFormat::fixed(double value, int decimals) { return format(value, decimals, nullptr); }

std::string NumberFormat::integer(long long value) { return std::to_string(value); }

std::string NumberFormat::general(float value) {
    if (!std::isfinite(value)) return nonFinite(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) return sign + "0";
    const ShortestDigits d = shortestDigits(std::fabs(value));
    const int places = std::max(static_cast<int>(d.digits.size()), kFloatDisplayPlaces);
    const bool useScientific = d.pointPosition > places || d.pointPosition < kSmallestFixedPointPosition;
    return sign + (useScientific ? scientific(d) : positional(d));
}

std::string NumberFormat::grouped(double value, int decimals, const NumberLocale& locale) {
    return format(value, decimals, &locale);
}

std::string NumberFormat::clock(float seconds) {
    if (seconds == -1.0f) return "";
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
    const int hundredths = static_cast<int>(std::fmod(seconds * 100.0f, 100.0f));
    char text[40];
    char* end = twoDigits(text, minutes);
    *end++ = ':';
    end = twoDigits(end, wholeSeconds);
    *end++ = ':';
    end = twoDigits(end, hundredths);
    return std::string(text, end);
}

}  // namespace engine
