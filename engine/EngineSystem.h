#pragma once
// The seam for the engine's device-backed and simulation subsystems
// (physics, input devices, audio output, drawing). Each hook runs at its
// phase of the frame (FrameOrder.h); a headless engine has none of the
// device systems and behaves the same otherwise.

namespace engine {

class Input;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Physics phase, once per fixed step, after the step hooks and the
    // sequences waiting for the step.
    virtual void simulate(float /*stepSeconds*/) {}
    // Physics phase, after every system has simulated the step.
    virtual void deliverContacts() {}
    // Input phase: write the devices' state into the frame's input.
    virtual void sampleInput(Input&) {}
    // After the late-frame hooks: follow-up work such as audio state upkeep.
    virtual void afterLateFrame() {}
    // Draw phase.
    virtual void draw() {}
};

}  // namespace engine
