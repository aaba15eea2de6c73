/*
 * Mixes samples into a buffer of fixed length, then filters or scales it in place. add() alone
 * decides what happens to indices past the end. Filtering and scaling act on what is already
 * mixed, so they come last.
 */
#include "tools/synth/LoopBuffer.h"

#include "tools/synth/Biquad.h"

#include <cmath>

namespace synth {

LoopBuffer LoopBuffer::ofSeconds(double seconds, bool wraps) { return LoopBuffer(at(seconds), wraps); }

std::size_t LoopBuffer::at(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(std::lround(seconds * kSampleRate)) : 0;
}

void LoopBuffer::add(std::size_t index, float value) {
    if (samples_.empty()) return;
    if (index >= samples_.size()) {
        if (!wraps_) return;
        index %= samples_.size();
    }
    samples_[index] += value;
}

void LoopBuffer::filter(Biquad& filter) {
    if (wraps_)
        for (float sample : samples_) filter.process(sample);
    for (float& sample : samples_) sample = filter.process(sample);
}

void LoopBuffer::normalise(float peak) {
    float largest = 0.0f;
    for (float sample : samples_) largest = std::max(largest, std::abs(sample));
    // Silence has no peak to scale, and would divide by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& sample : samples_) sample *= scale;
}

}  // namespace synth
