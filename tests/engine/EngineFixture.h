#pragma once
// The headless engine fixture: an engine with an in-memory preference store,
// the log captured, and frames stepped at a fixed frame time.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 50.0f;  // one physics step per frame

    EngineFixture() { engine::registerEngineModuleTypes(engine.types()); }

    // Declared before the engine: the engine's shutdown still records hooks.
    std::vector<std::string> trace;
    engine::LogCapture log;
    engine::Engine engine;

    void frames(int count, float frameSeconds = kFrameSeconds) { engine.runFrames(count, frameSeconds); }
    // Steps whole frames until at least the given real time has passed.
    void seconds(float total, float frameSeconds = kFrameSeconds) {
        frames(static_cast<int>(total / frameSeconds + 0.5f), frameSeconds);
    }
};

// Records every hook it receives into a shared trace as "<object>.<hook>".
class TraceComponent : public engine::Component {
public:
    explicit TraceComponent(std::vector<std::string>& trace) : trace_(trace) {}

    void onCreate() override { record("onCreate"); }
    void onEnable() override { record("onEnable"); }
    void onStart() override { record("onStart"); }
    void onPhysicsStep() override { record("onPhysicsStep"); }
    void onFrame() override { record("onFrame"); }
    void onLateFrame() override { record("onLateFrame"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }
    void onApplicationQuit() override { record("onApplicationQuit"); }

    void record(const std::string& what) { trace_.push_back(object().name() + "." + what); }
    std::vector<std::string>& trace() { return trace_; }

private:
    std::vector<std::string>& trace_;
};

}  // namespace enginetest
