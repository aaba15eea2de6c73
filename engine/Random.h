#pragma once
// An engine's random generator, shared by all game code running in that
// engine (Engine::random()); two engines in one process draw from sequences of
// their own.
//
// A 64-bit Mersenne Twister (std::mt19937_64, whose output the C++ standard
// fixes bit for bit) with our own mapping to ranges, so a seed gives the same
// sequence with every compiler and library. A new generator is seeded with
// kDefaultSeed, so runs repeat exactly unless something calls seed().
// Main thread only.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489;

    // Restarts the sequence; the same seed always gives the same draws.
    void seed(std::uint64_t value);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when
    // maxExclusive <= minInclusive (an empty range).
    int range(int minInclusive, int maxExclusive);

    // Uniform float in [min, max] with BOTH ends reachable; min when max <= min.
    float range(float min, float max);

    // Uniform float in [0, 1], both ends included: one of 2^24 evenly spaced steps.
    float value();

private:
    // The top 24 bits of one draw: a float holds them exactly.
    std::uint32_t nextStep();

    std::mt19937_64 generator_{kDefaultSeed};
};

}  // namespace engine
