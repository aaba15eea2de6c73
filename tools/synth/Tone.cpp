/*
 * Renders a note sample by sample as a sum of sines under one envelope, and turns note numbers
 * into frequencies. Time and phase restart at zero with each note, so its samples don't depend on
 * where it starts.
 */
#include "tools/synth/Tone.h"

#include "tools/synth/LoopBuffer.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kRadiansPerCycle = 6.28318530717958647692;

}  // namespace

void addNote(LoopBuffer& out, const Note& note, std::span<const Partial> timbre) {
    const double rate = LoopBuffer::kSampleRate;
    const std::size_t start = LoopBuffer::at(note.startSeconds);
    const std::size_t count = LoopBuffer::at(note.holdSeconds + note.releaseSeconds);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double envelope = note.attackSeconds > 0.0f ? std::min(1.0, t / note.attackSeconds) : 1.0;
        // The release scales the attack level instead of replacing it: with a 0.2 s attack and a
        // 0.1 s hold, the fade begins at half loudness.
        if (t > note.holdSeconds) envelope *= std::max(0.0, 1.0 - (t - note.holdSeconds) / note.releaseSeconds);
        double sum = 0.0;
        for (const Partial& p : timbre) {
            const double frequency = static_cast<double>(note.frequency) * p.ratio;
            if (frequency >= 0.5 * rate) continue;  // would fold back as a false tone
            const double decay = p.decaySeconds > 0.0f ? std::exp(-t / p.decaySeconds) : 1.0;
            sum += p.amplitude * decay * std::sin(kRadiansPerCycle * frequency * t);
        }
        out.add(start + i, static_cast<float>(note.gain * envelope * sum));
    }
}

// Twelve steps double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
float noteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace synth
