#pragma once
// A mix buffer of a fixed number of samples. For loops it wraps: whatever is
// written past the end continues at the start, so a note that rings over the
// loop point is heard again at the loop's beginning and the loop joins without
// a click. One-shot sounds use it unwrapped (writes past the end are dropped).

#include <cstddef>
#include <vector>

namespace synth {

class Biquad;

class LoopBuffer {
public:
    static constexpr float kSampleRate = 22050.0f;

    LoopBuffer(std::size_t sampleCount, bool wraps) : samples_(sampleCount, 0.0f), wraps_(wraps) {}
    static LoopBuffer ofSeconds(double seconds, bool wraps);

    std::size_t size() const { return samples_.size(); }
    float operator[](std::size_t i) const { return samples_[i]; }
    // Adds value to the sample at index (wrapped, or dropped, past the end).
    void add(std::size_t index, float value);
    // Seconds to the sample index they start at.
    static std::size_t at(double seconds);

    // Runs the whole buffer through the filter in place. A wrapping buffer is
    // run twice and the second pass kept, so the filter's state at the start
    // is the one the end leaves: the loop stays seamless.
    void filter(Biquad& filter);
    // Scales the buffer so that its largest magnitude is `peak`.
    void normalise(float peak);
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool wraps_;
};

}  // namespace synth
