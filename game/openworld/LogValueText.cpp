#include "game/openworld/LogValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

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

std::string fixed(const ShortestDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.pointPosition <= 0) return "0." + std::string(static_cast<std::size_t>(-d.pointPosition), '0') + d.digits;
    if (d.pointPosition >= count) return d.digits + std::string(static_cast<std::size_t>(d.pointPosition - count), '0');
    return d.digits.substr(0, static_cast<std::size_t>(d.pointPosition)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.pointPosition));
}

}  // namespace

std::string LogValueText::number(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0.0f ? "-∞" : "∞";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) return sign + "0";
    const ShortestDigits d = shortestDigits(std::fabs(value));
    const int places = std::max(static_cast<int>(d.digits.size()), kFloatDisplayPlaces);
    const bool useScientific = d.pointPosition > places || d.pointPosition < kSmallestFixedPointPosition;
    return sign + (useScientific ? scientific(d) : fixed(d));
}
