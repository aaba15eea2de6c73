/*
 * Plays a scenario's steps in order on an engine and records one outcome per step. run seeds and
 * loads the start scene, then perform picks the code for each step's type; that code sets input,
 * acts on a scene object or checks state, and steps frames so the game can react. Steps on a scene
 * object go through interact, and expectations go through check, which reports the first mismatch
 * as text. A failed step or a quit request ends the loop, and the log and preferences are
 * collected after it in either case.
 */
#include "app/scenario/ScenarioRunner.h"

#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/Random.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "vehicle/DriftAutopilot.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace app {
namespace {

// Joins several lambdas into one callable for std::visit, which then picks the lambda by the type
// the variant holds. A variant type that no lambda accepts is a compile error, so a new step type
// needs its own lambda in perform.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// The deduction guide lets Overloaded{...} be written without naming the lambdas' types.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// %g drops trailing zeros: 2.0 gives "2 s" and 0.5 gives "0.5 s".
std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", value);
    return text;
}

// Strings are quoted and floats carry six decimals, so the int 1, the float 1 (1.000000) and the
// string "1" look different in a message.
std::string describe(const PreferenceValue& value) {
    return std::visit(Overloaded{[](int i) { return std::to_string(i); }, [](float f) { return std::to_string(f); },
                                 [](const std::string& s) { return "\"" + s + "\""; }},
                      value);
}

// The pedals reach the car the way the player's controls do: through the
// engine's input, which the car's PlayerCarInput reads.
void setPedals(engine::Engine& engine, const vehicle::VehicleInput& input) {
    engine.input().setAxis("Throttle", input.throttle);
    engine.input().setAxis("Brake", input.brake);
    engine.input().setAxis("Steer", input.steer);
    // The handbrake is a button here, so its analogue value is cut at one half: 0.6 presses it,
    // 0.5 does not.
    engine.input().setButton("Handbrake", input.handbrake > 0.5f);
}

// Installs a pointer only when the engine has none, so a second runner on the same engine finds
// the first one's pointer again.
engine::PointerInput& pointerInputOf(engine::Engine& engine) {
    if (engine::PointerInput* window = engine.find<engine::PointerInput>()) return *window;
    return engine.install<engine::PointerInput>(engine);
}

}  // namespace

// A result without steps counts as passed, and so does a run that the game ended early, as long as
// each recorded step passed.
bool ScenarioResult::passed() const {
    for (const StepOutcome& step : steps)
        if (!step.passed) return false;
    return true;
}

// The engine and the scenario are kept by reference, so both must outlive the runner.
ScenarioRunner::ScenarioRunner(engine::Engine& engine, const Scenario& scenario, std::string screenshotDirectory,
                               HeadlessScreenshots headless)
    : engine_(engine), scenario_(scenario), screenshotDirectory_(std::move(screenshotDirectory)),
      headlessScreenshots_(headless), pointerInput_(pointerInputOf(engine)) {}

ScenarioResult ScenarioRunner::run() {
    // Seeding comes before the scene is loaded, so random numbers drawn during loading already
    // follow from the scenario's seed.
    engine_.random().seed(scenario_.seed);
    engine_.loadScene(scenario_.startScene);
    ScenarioResult result;
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        // perform leaves index and frame unset; they are filled in here, with the frame count as
        // it stands after the step's own frames.
        StepOutcome outcome = perform(scenario_.steps[i]);
        outcome.index = i;
        outcome.frame = engine_.time().frameCount();
        result.steps.push_back(std::move(outcome));
        // The outcome is stored before this test, so a failed step is the last one in the result.
        if (!result.steps.back().passed) break;
        // The game ended itself (its Quit, a termination signal): the
        // remaining steps have no game to act on.
        if (engine_.quitRequested()) {
            result.quitAfterStep = i;
            break;
        }
    }
    result.log = capture_.lines();
    result.finalPreferences = engine_.preferences().entries();
    return result;
}

// Stops early once the game asks to quit. A count of zero or less runs nothing.
void ScenarioRunner::frames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) engine_.step(1.0f / scenario_.frameRate);
}

void ScenarioRunner::runSeconds(float realSeconds) {
    // Rounds to the nearest whole frame: at 60 frames per second 0.5 s is 30 frames, 0.01 s (0.6)
    // is one and 0.005 s (0.3) is none.
    frames(static_cast<int>(std::lround(realSeconds * scenario_.frameRate)));
}

// The outcome starts as passed, so a branch sets the flag only where the step can fail.
StepOutcome ScenarioRunner::perform(const ScenarioStep& step) {
    StepOutcome outcome;
    outcome.kind = step.kind;
    std::visit(Overloaded{
                   [&](const WaitStep& s) {
                       runSeconds(s.seconds);
                       outcome.detail = "waited " + seconds(s.seconds);
                   },
                   [&](const FramesStep& s) {
                       frames(s.count);
                       outcome.detail = "ran " + std::to_string(s.count) + " frames";
                   },
                   [&](const HoldStep& s) {
                       setPedals(engine_, s.input);
                       runSeconds(s.seconds);
                       // Puts a default input in place of the held one, so the pedals do not stay
                       // down into the next step.
                       setPedals(engine_, {});
                       outcome.detail = "held the pedals for " + seconds(s.seconds);
                   },
                   [&](const AutodriveStep& s) {
                       vehicle::VehicleController* car =
                           vehicle::VehicleSceneManager::instance(engine_).activePlayerVehicle();
                       // Without a player car the step fails before any frame runs.
                       if (car == nullptr) {
                           outcome.passed = false;
                           outcome.detail = "no player car to drive";
                           return;
                       }
                       // Held as a Ref and tested again after the frames, because the game may
                       // have removed the driver meanwhile, for example along with its car.
                       engine::Ref<vehicle::DriftAutopilot> driver =
                           &car->object().addComponent<vehicle::DriftAutopilot>();
                       runSeconds(s.seconds);
                       if (driver) engine_.destroy(*driver);
                       // One frame more than the drive itself: 2 s at 60 frames per second makes
                       // 121 frames in all.
                       frames(1);
                       outcome.detail = "drift driver for " + seconds(s.seconds);
                   },
                   [&](const PressStep& s) {
                       // The tap is set before the frame is stepped, so that this frame is the one
                       // to see it.
                       engine_.input().tapButton(s.inputName);
                       frames(1);
                       outcome.detail = "pressed " + s.inputName;
                   },
                   [&](const ScreenshotStep& s) { screenshot(s.file, outcome); },
                   [&](const ClickStep& s) { outcome = interact(s.path, outcome, [](engine::SceneObject& o) -> std::string {
                                                 auto* button = o.getComponent<engine::Button>();
                                                 // A refusal is only the end of a sentence: interact
                                                 // puts the quoted path in front, as in "Menu/Start"
                                                 // has no button.
                                                 if (button == nullptr) return "has no button";
                                                 if (!button->isInteractable()) return "is a button that cannot be clicked now";
                                                 button->click();
                                                 return {};
                                             }); },
                   [&](const ToggleStep& s) { outcome = interact(s.path, outcome, [&](engine::SceneObject& o) -> std::string {
                                                  auto* toggle = o.getComponent<engine::Toggle>();
                                                  if (toggle == nullptr) return "has no toggle";
                                                  // Sets the wanted state and does not flip it, so the
                                                  // step also passes on a toggle that already has that
                                                  // state.
                                                  toggle->setIsOn(s.on);
                                                  return {};
                                              }); },
                   [&](const SliderStep& s) { outcome = interact(s.path, outcome, [&](engine::SceneObject& o) -> std::string {
                                                  auto* slider = o.getComponent<engine::Slider>();
                                                  if (slider == nullptr) return "has no slider";
                                                  slider->setValue(s.value);
                                                  return {};
                                              }); },
                   [&](const DragStep& s) { outcome = interact(s.path, outcome, [&](engine::SceneObject& o) -> std::string {
                                                auto* rect = o.getComponent<engine::RectTransform>();
                                                if (rect == nullptr) return "has no rectangle on the canvas";
                                                // The pointer goes down on the object's centre, moves, lets go.
                                                const engine::Vec2 from = rect->screenRect().center();
                                                auto& pointer = pointerInput_.pointer();
                                                pointer.moveTo(from.x, from.y);
                                                pointer.press();
                                                // This frame lets the game see the pointer go down
                                                // at the centre before it moves; without it, press
                                                // and move would fall into the same frame.
                                                frames(1);
                                                pointer.moveTo(from.x + s.dx, from.y + s.dy);
                                                frames(1);
                                                // The release is seen in the frame interact runs
                                                // after this returns, so a whole drag takes three
                                                // frames.
                                                pointer.release();
                                                return {};
                                            }); },
                   [&](const CallStep& s) { call(s, outcome); },
                   [&](const ExpectStep& s) {
                       // check returns an empty string when everything held, otherwise the text
                       // that becomes the step's detail.
                       const std::string seen = check(s);
                       outcome.passed = seen.empty();
                       outcome.detail = seen.empty() ? "held" : seen;
                   },
               },
               step.action);
    return outcome;
}

// Checks the written argument against the entry point's parameter, turns it into an ActionArgument
// and invokes the entry point. An entry point for which parameterOf gives nothing is invoked with
// a default argument.
void ScenarioRunner::call(const CallStep& step, StepOutcome& outcome) {
    const engine::EntryPoints& entryPoints = engine_.entryPoints();
    const std::optional<engine::ArgumentKind> parameter = entryPoints.parameterOf(step.entryPoint);
    const nlohmann::json written = step.argument();
    if (parameter) {
        // An argument refused here fails the step before any object is looked up or the entry
        // point is invoked.
        if (std::string problem = engine::argumentProblem(step.entryPoint, *parameter, written);
            !problem.empty()) {
            outcome.passed = false;
            outcome.detail = problem;
            return;
        }
    }
    engine::ActionArgument argument;
    // Only an object parameter with a written value needs a scene lookup; a null one goes to
    // plainArgument like the other kinds.
    if (parameter == engine::ArgumentKind::Object && !written.is_null()) {
        const std::string path = written["ref"].get<std::string>();
        // Unlike interact, this does not ask whether the object is active, so an inactive one can
        // be passed too.
        engine::SceneObject* object = engine_.findObject(path, true);
        if (object == nullptr) {
            outcome.passed = false;
            outcome.detail = "there is no object \"" + path + "\" to pass to " + step.entryPoint;
            return;
        }
        argument = engine::ObjectRef(object);
    } else if (parameter) {
        argument = engine::plainArgument(*parameter, written);
    }
    outcome.passed = entryPoints.invokeOnFirst(step.entryPoint, engine_, argument);
    outcome.detail = outcome.passed ? "called " + step.entryPoint : "could not call " + step.entryPoint;
    // The frame runs whether or not the call succeeded.
    frames(1);
}

void ScenarioRunner::screenshot(const std::string& name, StepOutcome& outcome) {
    engine::ScreenCapture* capture = engine_.find<engine::ScreenCapture>();
    // No ScreenCapture in the engine is taken to mean that nothing draws, and the headless setting
    // then decides between a failure and a skip that still passes.
    if (capture == nullptr) {
        if (headlessScreenshots_ == HeadlessScreenshots::Fail) {
            outcome.passed = false;
            outcome.detail = "cannot take \"" + name + "\": no window was opened, so nothing draws";
            return;
        }
        engine::Log::info("Screenshot \"" + name + "\" skipped: nothing draws in a headless run");
        outcome.detail = "skipped \"" + name + "\": no drawing backend in a headless run";
        return;
    }
    std::string path = screenshotDirectory_ + "/" + name;
    // "start" becomes "start.png" while "start.png" stays as it is; the test is case-sensitive, so
    // "start.PNG" becomes "start.PNG.png".
    if (!path.ends_with(".png")) path += ".png";
    outcome.passed = capture->saveScreenshot(path);
    outcome.detail = (outcome.passed ? "saved " : "could not save ") + path;
    // The blank test follows the save, so a blank picture fails the step but its file stays on
    // disk to look at.
    if (outcome.passed && engine::ScreenCapture::isBlank(capture->readFrame())) {
        outcome.passed = false;
        outcome.detail = "saved " + path + ", but it is blank: every pixel has one colour";
    }
}

// Takes the outcome by value and returns it changed; the kind that perform has already set opens
// the success text, as in "click Menu/Start".
StepOutcome ScenarioRunner::interact(const std::string& path, StepOutcome outcome,
                                     const std::function<std::string(engine::SceneObject&)>& act) {
    engine::SceneObject* object = engine_.findObject(path, true);
    std::string problem;
    // The order matters: act is called only on an object that exists and is active.
    if (object == nullptr) problem = "there is no object \"" + path + "\"";
    else if (!object->activeInHierarchy()) problem = "\"" + path + "\" is not active";
    else if (std::string refused = act(*object); !refused.empty()) problem = "\"" + path + "\" " + refused;
    outcome.passed = problem.empty();
    outcome.detail = problem.empty() ? outcome.kind + " " + path : problem;
    if (outcome.passed) frames(1);
    return outcome;
}

// Tests the fields that are set, one after the other, and returns the first mismatch; an empty
// result means all of them held.
std::string ScenarioRunner::check(const ExpectStep& expect) {
    const auto& lines = capture_.lines();
    if (expect.logFragment) {
        bool found = false;
        // Starts where the last expectation stopped: with 10 lines seen then and 14 now, only
        // indexes 10 to 13 are searched.
        for (std::size_t i = logChecked_; i < lines.size() && !found; ++i)
            found = lines[i].text.find(*expect.logFragment) != std::string::npos;
        if (!found) return "no log line since the last expectation contains \"" + *expect.logFragment + "\"";
    }
    // Moves to the end of the log, not to the matching line, and does so even when no fragment was
    // asked for. Every expectation that gets here therefore uses up the lines logged before it.
    logChecked_ = lines.size();
    for (const auto& [key, wanted] : expect.preferences)
        if (std::string seen = checkPreference(key, wanted); !seen.empty()) return seen;
    if (expect.activePath) {
        const engine::SceneObject* object = engine_.findObject(*expect.activePath, true);
        if (object == nullptr) return "no object \"" + *expect.activePath + "\"";
        if (object->activeInHierarchy() != expect.activeIs)
            return "\"" + *expect.activePath + "\" is " + (object->activeInHierarchy() ? "active" : "inactive");
    }
    if (expect.textPath) {
        const engine::SceneObject* object = engine_.findObject(*expect.textPath, true);
        // A missing object and an object without a Text give the same message.
        const engine::Text* label = object ? object->getComponent<engine::Text>() : nullptr;
        if (label == nullptr) return "no text at \"" + *expect.textPath + "\"";
        if (label->text != expect.textIs)
            return "\"" + *expect.textPath + "\" reads \"" + label->text + "\", wanted \"" + expect.textIs + "\"";
    }
    if (expect.sceneIndex && engine_.activeScene().buildIndex() != *expect.sceneIndex)
        return "the active scene is " + std::to_string(engine_.activeScene().buildIndex()) + " (\"" +
               engine_.activeScene().name() + "\")";
    // Allows a difference of a millionth, so float rounding alone does not fail the expectation.
    if (expect.timeScale && std::abs(engine_.time().timeScale() - *expect.timeScale) > 1e-6f)
        return "the time scale is " + std::to_string(engine_.time().timeScale());
    return {};
}

std::string ScenarioRunner::checkPreference(const std::string& key, const PreferenceValue& wanted) const {
    const std::optional<PreferenceValue> seen = engine_.preferences().find(key);
    if (!seen) return "\"" + key + "\" is not stored (wanted " + describe(wanted) + ")";
    // Variants are equal only when both type and value match, so a stored int 1 does not meet a
    // wanted float 1.0.
    return *seen == wanted ? std::string() : "\"" + key + "\" holds " + describe(*seen) + ", wanted " + describe(wanted);
}

}  // namespace app
