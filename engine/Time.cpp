#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Time::beginFrame(float realFrameSeconds) {
    const float real = std::max(realFrameSeconds, 0.0f);
    unscaledDeltaTime_ = real;
    realTime_ += real;
    deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
    gameTime_ += deltaTime_;
    ++frameCount_;

    accumulator_ += deltaTime_;
    // Accumulated in double so that 50 steps of 0.02 s make exactly one second
    // of steps; the epsilon absorbs the float rounding of the frame time.
    constexpr double kEpsilon = 1e-7;
    const int steps = static_cast<int>((accumulator_ + kEpsilon) / kFixedDeltaTime);
    accumulator_ = std::max(0.0, accumulator_ - steps * static_cast<double>(kFixedDeltaTime));
    // Less than one step is left; the min keeps float rounding off 1.
    interpolationAlpha_ = std::min(static_cast<float>(accumulator_ / kFixedDeltaTime), std::nextafter(1.0f, 0.0f));
    return steps;
}

}  // namespace engine
