#pragma once
// A scripted scenario: the starting profile, the start scene, the frame rate,
// the random seed and the steps, read from a JSON file and checked before
// anything runs. A file that cannot be run is a ScenarioError naming the step
// and the field.

#include "engine/prefs/PreferenceStore.h"
#include "vehicle/VehicleInput.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class EntryPoints;
}  // namespace engine

namespace app {

struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value for the preference store (int, float or string, as the JSON holds
// it): the store's own value type.
using PreferenceValue = engine::PreferenceValue;

struct WaitStep { float seconds; };            // real seconds of frames
struct FramesStep { int count; };
struct HoldStep { vehicle::VehicleInput input; float seconds; };
// The drift driver, or with a route (a WaypointPath's object path from a
// scene root) the AI driver following that path.
struct AutodriveStep {
    float seconds;
    std::string route;
};
struct PressStep { std::string inputName; };
struct ScreenshotStep { std::string file; };
struct ClickStep { std::string path; };                 // a button, clicked as a player would
struct ToggleStep { std::string path; bool on; };
struct SliderStep { std::string path; float value; };
struct DragStep { std::string path; float dx, dy; };    // pointer pixels, from the object's centre
// "TX_GameplayManager.Pause", with the entry point's argument as the JSON
// text of the value a scene action would give (a number, true/false, a
// string, or {"ref": "Path/From/A/Scene/Root"}); empty when there is none.
struct CallStep {
    std::string entryPoint;
    std::string argumentJson;
    nlohmann::json argument() const;  // null when there is none
};

struct ExpectStep {
    std::optional<std::string> logFragment;
    std::vector<std::pair<std::string, PreferenceValue>> preferences;
    std::optional<std::string> activePath;
    bool activeIs = true;
    std::optional<std::string> textPath;
    std::string textIs;
    std::optional<int> sceneIndex;
    std::optional<float> timeScale;
};

using StepAction = std::variant<WaitStep, FramesStep, HoldStep, AutodriveStep, PressStep, ScreenshotStep, ClickStep,
                                ToggleStep, SliderStep, DragStep, CallStep, ExpectStep>;

struct ScenarioStep {
    std::string kind;  // the step's key in the file ("wait", "hold", ...)
    StepAction action;
};

struct Scenario {
    std::vector<std::pair<std::string, PreferenceValue>> initialPreferences;
    int startScene = 0;
    float frameRate = 60.0f;
    std::uint64_t seed = 1;
    std::vector<ScenarioStep> steps;

    // Throws ScenarioError ("step 3 (\"hold\"), field \"throttle\": ...").
    static Scenario parse(const nlohmann::json& file);
    static Scenario load(const std::string& path);

    // Throws ScenarioError when a "call" step names an entry point that is not
    // registered, or gives an argument its parameter does not take. Run once
    // the game's types (and so its entry points) are registered.
    void checkCalls(const engine::EntryPoints& entryPoints) const;
};

}  // namespace app
