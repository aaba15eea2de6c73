#pragma once
// Frame time and game time. Game time advances by frame time x time scale;
// unscaled (real) time advances by the real frame time. The physics step is
// fixed (0.02 s) and driven by an accumulator of scaled time, so a time scale
// of 0 runs no step at all. Inside a physics-step hook deltaTime() reads the
// fixed step, as code written for either hook expects.
//
// What is left in the accumulator after a frame's steps is less than one
// step; interpolationAlpha() gives it as a fraction of the step, and drawing
// blends each body's last two physics poses by it (DrawnPose.h).

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;   // seconds per physics step
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longest frame that game time honours

    float time() const { return static_cast<float>(gameTime_); }
    double timePrecise() const { return gameTime_; }
    float deltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double realtimeSinceStartup() const { return realTime_; }
    float unscaledTime() const { return static_cast<float>(realTime_); }
    std::uint64_t frameCount() const { return frameCount_; }
    // The accumulator's remainder over the fixed step, in [0, 1): how far
    // this frame has run into the next, not yet simulated, physics step.
    float interpolationAlpha() const { return interpolationAlpha_; }

    float timeScale() const { return timeScale_; }
    // Negative scales are treated as 0: time never runs backwards.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    // Frames per second the window host aims for; -1 means as fast as it can.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

private:
    friend class Engine;

    // Called by the frame loop at the start of a frame; returns the number of
    // whole physics steps this frame runs.
    int beginFrame(float realFrameSeconds);

    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float interpolationAlpha_ = 0.0f;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
