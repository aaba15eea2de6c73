/*
 * Designs second-order filters and runs samples through them. The three designs share angleOf()
 * and differ only in the numerator they pass to the constructor, which divides everything by a0.
 * process() needs its samples in order, as each output depends on the two before it.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Angle {
    double cosine;
    double alpha;
};

Angle angleOf(float sampleRate, float frequency, float q) {
    // Keeps the angle between 0 and pi: at 22050 Hz, a request for 12000 Hz becomes 10804.5 Hz.
    // The floor on q avoids a division by zero.
    const double f = std::clamp(static_cast<double>(frequency), 1.0, 0.49 * sampleRate);
    const double w = 2.0 * kPi * f / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)))};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(static_cast<float>(b0 / a0)),
      b1_(static_cast<float>(b1 / a0)),
      b2_(static_cast<float>(b2 / a0)),
      a1_(static_cast<float>(a1 / a0)),
      a2_(static_cast<float>(a2 / a0)) {}

Biquad Biquad::lowPass(float sampleRate, float frequency, float q) {
    const Angle w = angleOf(sampleRate, frequency, q);
    return {(1 - w.cosine) / 2, 1 - w.cosine, (1 - w.cosine) / 2, 1 + w.alpha, -2 * w.cosine, 1 - w.alpha};
}

Biquad Biquad::highPass(float sampleRate, float frequency, float q) {
    const Angle w = angleOf(sampleRate, frequency, q);
    return {(1 + w.cosine) / 2, -(1 + w.cosine), (1 + w.cosine) / 2, 1 + w.alpha, -2 * w.cosine, 1 - w.alpha};
}

Biquad Biquad::bandPass(float sampleRate, float frequency, float q) {
    const Angle w = angleOf(sampleRate, frequency, q);
    return {w.alpha, 0, -w.alpha, 1 + w.alpha, -2 * w.cosine, 1 - w.alpha};
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or it would be overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::retune(const Biquad& design) {
    b0_ = design.b0_;
    b1_ = design.b1_;
    b2_ = design.b2_;
    a1_ = design.a1_;
    a2_ = design.a2_;
}

}  // namespace synth
