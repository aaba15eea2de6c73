#pragma once
// Plays a scenario on a game engine, the way a player would: it feeds the
// engine's input (pedals, named buttons) and the drift driver, steps frames
// of a fixed length and reads state only through what a player or the scene
// data can reach. The first failed expectation ends the run.

#include "app/scenario/Scenario.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class PointerInput;
class SceneObject;
}  // namespace engine

namespace app {

struct StepOutcome {
    std::size_t index = 0;  // 0-based
    std::string kind;
    bool passed = true;
    std::string detail;     // what was done, or what was seen instead
    std::uint64_t frame = 0;
};

struct ScenarioResult {
    std::vector<StepOutcome> steps;
    std::vector<engine::LogLine> log;
    std::vector<engine::PreferenceStore::Entry> finalPreferences;
    // The step (0-based) during which the game asked to quit; the run ends
    // there and the steps after it do not run.
    std::optional<std::size_t> quitAfterStep;
    bool passed() const;
};

// What a screenshot step does when nothing draws: a headless run skips it;
// a run that asked for a window fails it, as it would a blank picture.
enum class HeadlessScreenshots { Skip, Fail };

// The runner drives the engine's pointer: it uses the window's PointerInput,
// or installs one in a headless engine.
class ScenarioRunner {
public:
    // Screenshot steps write "<screenshotDirectory>/<name>.png" when the
    // engine draws, and fail when the picture is blank (one colour).
    ScenarioRunner(engine::Engine& engine, const Scenario& scenario,
                   std::string screenshotDirectory = "build/screenshots",
                   HeadlessScreenshots headless = HeadlessScreenshots::Skip);
    ScenarioResult run();

private:
    void frames(int count);
    void runSeconds(float realSeconds);
    StepOutcome perform(const ScenarioStep& step);
    // Finds the active object at path and acts on it; act returns why it
    // refused, or nothing. A frame runs after an action that was taken.
    StepOutcome interact(const std::string& path, StepOutcome outcome,
                         const std::function<std::string(engine::SceneObject&)>& act);
    void call(const CallStep& step, StepOutcome& outcome);
    void screenshot(const std::string& name, StepOutcome& outcome);
    std::string check(const ExpectStep& expect);
    std::string checkPreference(const std::string& key, const PreferenceValue& wanted) const;

    engine::Engine& engine_;
    const Scenario& scenario_;
    std::string screenshotDirectory_;
    HeadlessScreenshots headlessScreenshots_;
    engine::LogCapture capture_;
    engine::PointerInput& pointerInput_;  // the runner's drag steps drive it
    std::size_t logChecked_ = 0;  // log lines before this index were seen by an earlier expectation
};

}  // namespace app
