#include "engine/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine {
namespace {

// Enough fraction digits for the exact expansion of any double (the smallest
// subnormal has 1074), so printf's own rounding never comes into play.
constexpr int kExactFractionDigits = 1080;

// The magnitude of value rounded half away from zero at decimals places, as
// integer digits and fraction digits without sign or separators.
struct Digits {
    std::string integer;
    std::string fraction;
};

Digits roundedMagnitude(double magnitude, int decimals) {
    std::string exact(400 + kExactFractionDigits, '\0');
    const int length = std::snprintf(exact.data(), exact.size(), "%.*f", kExactFractionDigits, magnitude);
    exact.resize(static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit decides: 5 or more (a midpoint or above) rounds up.
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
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

std::string format(double value, int decimals, const NumberLocale* locale) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    decimals = std::clamp(decimals, 0, 15);
    const Digits digits = roundedMagnitude(std::fabs(value), decimals);
    std::string out = std::signbit(value) ? "-" : "";
    out += locale ? withGroups(digits.integer, locale->groupSeparator) : digits.integer;
    if (decimals > 0) out += (locale ? locale->decimalSeparator : ".") + digits.fraction;
    return out;
}

std::string twoDigits(int part) {
    char text[16];
    std::snprintf(text, sizeof text, part < 0 ? "-%02d" : "%02d", std::abs(part));
    return text;
}

}  // namespace

std::string NumberFormat::fixed(double value, int decimals) { return format(value, decimals, nullptr); }

std::string NumberFormat::integer(long long value) { return std::to_string(value); }

std::string NumberFormat::grouped(double value, int decimals, const NumberLocale& locale) {
    return format(value, decimals, &locale);
}

std::string NumberFormat::clock(float seconds) {
    if (seconds == -1.0f) return "";
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
    const int hundredths = static_cast<int>(std::fmod(seconds * 100.0f, 100.0f));
    return twoDigits(minutes) + ":" + twoDigits(wholeSeconds) + ":" + twoDigits(hundredths);
}

}  // namespace engine
