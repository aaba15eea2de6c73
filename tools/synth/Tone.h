#pragma once
// Pitched notes built from partials: each partial is a sine at a multiple of
// the note's frequency with its own loudness and decay, under one attack and
// release. Bells, plucks, pads and organ-like tones are all partial lists.

#include <span>

namespace synth {

class LoopBuffer;

struct Partial {
    float ratio;         // times the note's frequency
    float amplitude;
    float decaySeconds;  // time for the partial to fall to 1/e; 0 holds it
};

struct Note {
    double startSeconds;
    double holdSeconds;  // from the start to the beginning of the release
    float frequency;     // Hz
    float gain = 1.0f;
    float attackSeconds = 0.005f;
    float releaseSeconds = 0.05f;
};

void addNote(LoopBuffer& out, const Note& note, std::span<const Partial> timbre);

// Equal temperament, A4 (note 69) = 440 Hz.
float noteFrequency(int midiNote);

}  // namespace synth
