#include "engine/Random.h"

#include <algorithm>

namespace engine {

namespace {

// The largest 24-bit step; value() divides by it so that 1 itself comes out.
constexpr std::uint32_t kTopStep = (1u << 24) - 1;

}  // namespace

std::uint32_t Random::nextStep() { return static_cast<std::uint32_t>(generator_() >> 40); }

void Random::seed(std::uint64_t value) { generator_.seed(value); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the draws below 2^64 mod span so every value is equally likely;
    // for the spans an int allows that is almost never more than one draw.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t draw = generator_();
    while (draw < rejectBelow) draw = generator_();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
    if (!(min < max)) return min;
    // In double, so max - min cannot overflow and the end draws land exactly on
    // min and max; clamped, so rounding cannot leave the range.
    const double mapped = min + (static_cast<double>(max) - min) * value();
    return std::clamp(static_cast<float>(mapped), min, max);
}

float Random::value() { return static_cast<float>(nextStep()) / static_cast<float>(kTopStep); }

}  // namespace engine
