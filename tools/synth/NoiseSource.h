#pragma once
// White noise from a 32-bit xorshift generator: the same seed gives the same
// samples on every machine, which keeps the rendered files reproducible (the
// standard library's distributions may differ between implementations).

#include <cstdint>

namespace synth {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t nextBits();
    // Uniform in [-1, 1).
    float next();
    // Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * 0.5f * (next() + 1.0f); }

private:
    std::uint32_t state_;
};

}  // namespace synth
