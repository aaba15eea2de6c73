#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

// The largest 24-bit step; value() divides by it so that 1 itself comes out.
constexpr std::uint32_t kTopStep = (1u << 24) - 1;

// Built on first use, so objects constructed at static-init time can draw too.
std::mt19937_64& generator() {
    static std::mt19937_64 engine(Random::kDefaultSeed);
    return engine;
}

// The top 24 bits of one draw: a float holds them exactly.
std::uint32_t nextStep() { return static_cast<std::uint32_t>(generator()() >> 40); }

}  // namespace

void Random::seed(std::uint64_t value) { generator().seed(value); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the draws below 2^64 mod span so every value is equally likely;
    // for the spans an int allows that is almost never more than one draw.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t draw = generator()();
    while (draw < rejectBelow) draw = generator()();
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
