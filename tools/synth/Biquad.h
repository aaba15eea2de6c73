#pragma once
// A second-order filter section (direct form I) with the usual low-pass,
// high-pass and band-pass designs from a cutoff or centre frequency and a Q.
// Frequencies in Hz; they are kept below the Nyquist frequency.

namespace synth {

class Biquad {
public:
    static Biquad lowPass(float sampleRate, float frequency, float q);
    static Biquad highPass(float sampleRate, float frequency, float q);
    // A gain of 1 at the centre frequency.
    static Biquad bandPass(float sampleRate, float frequency, float q);

    float process(float x);
    // New coefficients, same state: for sweeping filters.
    void retune(const Biquad& design);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    float b0_, b1_, b2_, a1_, a2_;  // normalised by a0
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace synth
