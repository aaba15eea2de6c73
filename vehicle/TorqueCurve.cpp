#include "vehicle/TorqueCurve.h"

#include "engine/Math.h"

#include <algorithm>

namespace vehicle {

namespace {
constexpr float kShareAtIdle = 0.6f;      // a petrol engine pulls well below its peak at idle
constexpr float kShareAtRedline = 0.75f;  // and fades past the peak
constexpr float kLimiterShare = 0.04f;    // the limiter cuts in softly over the last 4 % below the red line
}  // namespace

TorqueCurve::TorqueCurve(float idleRpm, float peakRpm, float redlineRpm)
    : idleRpm_(std::max(idleRpm, 1.0f)),
      peakRpm_(std::max(peakRpm, idleRpm_ + 1.0f)),
      redlineRpm_(std::max(redlineRpm, peakRpm_ + 1.0f)) {}

float TorqueCurve::share(float rpm) const {
    if (rpm >= redlineRpm_) return 0.0f;
    if (rpm <= peakRpm_) return engine::lerp(kShareAtIdle, 1.0f, engine::inverseLerp(idleRpm_, peakRpm_, rpm));
    const float fading = engine::lerp(1.0f, kShareAtRedline, engine::inverseLerp(peakRpm_, redlineRpm_, rpm));
    const float limiterStart = redlineRpm_ - kLimiterShare * (redlineRpm_ - idleRpm_);
    return fading * (1.0f - engine::inverseLerp(limiterStart, redlineRpm_, rpm));
}

}  // namespace vehicle
