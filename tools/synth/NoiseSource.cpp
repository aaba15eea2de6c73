#include "tools/synth/NoiseSource.h"

namespace synth {

std::uint32_t NoiseSource::nextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float NoiseSource::next() {
    // The top 24 bits give every float step in [0, 1) the same chance.
    return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace synth
