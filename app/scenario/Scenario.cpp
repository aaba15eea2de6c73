/*
 * Turns a scenario's JSON into typed steps and stops at the first problem by throwing a
 * ScenarioError. Loading reads the file and hands the parsed JSON on; parsing checks the top-level
 * settings, then gives each list entry to step(), which finds the one key that names its kind and
 * builds the matching action. A Where goes along with the step checks, so that the message tells
 * which step and field is wrong. Calls are checked in a separate pass that needs the engine's
 * registered entry points, which the JSON alone cannot supply.
 */
#include "app/scenario/Scenario.h"

#include "engine/EntryPoints.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

namespace app {
namespace {

// "steps" is absent here because parse passes over it before consulting this table and demands it
// later on.
constexpr std::array<std::string_view, 4> kTopLevelKeys = {"preferences", "startScene", "frameRate", "seed"};
constexpr std::array<std::string_view, 12> kStepKinds = {"wait",   "frames", "hold",   "autodrive", "press", "expect",
                                                         "click",  "toggle", "slider", "drag",      "call",  "screenshot"};
// Keys that go with a step's own key, and the kinds of step they go with.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSideKeyOwners = {
    {{"for", "hold autodrive"}, {"on", "toggle"}, {"value", "slider"}, {"delta", "drag"}, {"argument", "call"}}};

// Names where a problem is: the step (1-based, as a tester counts) and the
// field; kSettings for the scenario's own settings.
class Where {
public:
    // The largest size_t, which no step index reaches.
    static constexpr std::size_t kSettings = static_cast<std::size_t>(-1);

    Where(std::size_t step, std::string kind) : step_(step), kind_(std::move(kind)) {}
    // Parts that are empty are left out with their separators. Index 0, kind hold and field "for"
    // give: step 1 ("hold"), field "for": followed by the problem.
    [[noreturn]] void fail(std::string_view field, std::string_view what) const {
        std::string text = step_ == kSettings ? "" : "step " + std::to_string(step_ + 1);
        if (!kind_.empty()) text += (text.empty() ? "" : " ") + ("(\"" + kind_ + "\")");
        if (!field.empty()) text += (text.empty() ? "" : ", ") + ("field \"" + std::string(field) + "\"");
        throw ScenarioError(text + ": " + std::string(what));
    }

private:
    std::size_t step_;
    std::string kind_;
};

// Both ends of the range are allowed, and the check is made on the double, before narrowing to
// float.
float number(const nlohmann::json& value, const Where& where, std::string_view field, float min, float max) {
    if (!value.is_number()) where.fail(field, "expected a number, got " + value.dump());
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
        where.fail(field, "expected a number from " + std::to_string(min) + " to " + std::to_string(max) +
                              ", got " + value.dump());
    return static_cast<float>(v);
}

std::string text(const nlohmann::json& value, const Where& where, std::string_view field) {
    if (!value.is_string() || value.get<std::string>().empty())
        where.fail(field, "expected a non-empty string, got " + value.dump());
    return value.get<std::string>();
}

// A file name inside the screenshot folder, never a path out of it.
std::string fileName(const nlohmann::json& value, const Where& where, std::string_view field) {
    std::string name = text(value, where, field);
    // The explicit length 3 keeps the NUL character in the set, where a plain literal would end at
    // it. Two dots are refused anywhere in the name, so "a..b" is turned down too.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || name.find("..") != std::string::npos)
        where.fail(field, "a screenshot is named by a plain file name, without '/', '\\' or \"..\", got " + value.dump());
    return name;
}

// The way the value is written picks the stored type: 3 becomes an int, 3.0 a float and "3" a
// string. Booleans, null, lists and objects are refused.
PreferenceValue preferenceValue(const nlohmann::json& value, const Where& where, std::string_view key) {
    if (value.is_number_integer()) {
        // Past INT64_MAX the value is only readable as unsigned; as signed it would wrap.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                              : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
        if (!fits) where.fail(key, "is out of range for an int, got " + value.dump());
        return static_cast<int>(value.get<std::int64_t>());
    }
    if (value.is_number()) {
        // Compared as a double, because a value beyond the float range has no defined conversion
        // to float.
        if (std::abs(value.get<double>()) > std::numeric_limits<float>::max())
            where.fail(key, "is out of range for a float, got " + value.dump());
        return value.get<float>();
    }
    if (value.is_string()) return value.get<std::string>();
    where.fail(key, "a preference is an int, a float or a string, got " + value.dump());
}

std::vector<std::pair<std::string, PreferenceValue>> preferences(const nlohmann::json& value, const Where& where,
                                                                 std::string_view field) {
    if (!value.is_object()) where.fail(field, "expected an object of key: value, got " + value.dump());
    std::vector<std::pair<std::string, PreferenceValue>> out;
    for (const auto& [key, v] : value.items()) out.emplace_back(key, preferenceValue(v, where, key));
    return out;
}

float duration(const nlohmann::json& step, const Where& where) {
    const auto it = step.find("for");
    // fail throws, so the iterator below is dereferenced only when the key was found.
    if (it == step.end()) where.fail("for", "is missing: how many seconds");
    return number(*it, where, "for", 0.0f, 3600.0f);
}

// Pedals that are not named keep the default values of the input.
HoldStep hold(const nlohmann::json& step, const Where& where) {
    // The const operator[] requires the key to exist; step() has already found it before calling
    // here.
    const nlohmann::json& pedals = step["hold"];
    if (!pedals.is_object()) where.fail("hold", "expected {\"throttle\", \"brake\", \"steer\", \"handbrake\"}");
    HoldStep out{{}, duration(step, where)};
    for (const auto& [name, value] : pedals.items()) {
        if (name == "throttle") out.input.throttle = number(value, where, name, 0.0f, 1.0f);
        else if (name == "brake") out.input.brake = number(value, where, name, 0.0f, 1.0f);
        else if (name == "steer") out.input.steer = number(value, where, name, -1.0f, 1.0f);
        else if (name == "handbrake") out.input.handbrake = number(value, where, name, 0.0f, 1.0f);
        else where.fail(name, "is not a pedal (throttle, brake, steer, handbrake)");
    }
    return out;
}

// One step may carry several expectations at once, and each one named fills its own field of the
// result.
ExpectStep expect(const nlohmann::json& step, const Where& where) {
    const nlohmann::json& what = step["expect"];
    if (!what.is_object() || what.empty()) where.fail("expect", "expected an object of expectations");
    ExpectStep out;
    for (const auto& [name, value] : what.items()) {
        if (name == "log") out.logFragment = text(value, where, name);
        else if (name == "pref") out.preferences = preferences(value, where, name);
        else if (name == "active") out.activePath = text(value, where, name);
        else if (name == "is") {
            // Keys are visited in sorted order, so "is" comes before "text" and its partner may
            // not be known yet. Only its type is checked here; a string is picked up after the
            // loop.
            if (value.is_boolean()) out.activeIs = value.get<bool>();
            else if (!value.is_string()) where.fail(name, "expected true or false (active) or a string (text)");
        } else if (name == "scene") out.sceneIndex = static_cast<int>(number(value, where, name, 0.0f, 1000.0f));
        else if (name == "timeScale") out.timeScale = number(value, where, name, 0.0f, 100.0f);
        else if (name == "text") out.textPath = text(value, where, name);
        else where.fail(name, "is not an expectation (log, pref, active with is, text with is, scene, timeScale)");
    }
    if (what.contains("is") && !out.activePath && !out.textPath) where.fail("is", "goes with \"active\" or \"text\"");
    if (out.activePath && out.textPath) where.fail("text", "one expectation names one object; split it in two");
    if (out.textPath) {
        // The contains test has to come first, since the const operator[] must not be used with a
        // missing key.
        if (!what.contains("is") || !what["is"].is_string()) where.fail("is", "a text expectation needs \"is\": \"the text\"");
        out.textIs = what["is"].get<std::string>();
    }
    return out;
}

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// Goes over the keys twice: once to find the single kind, then again to check the side keys
// against it. In {"slider": "Volume", "value": 0.5} the kind is slider and "value" belongs to it;
// adding "on" would fail, because that key goes with toggle.
ScenarioStep step(const nlohmann::json& entry, std::size_t index) {
    const Where nowhere(index, "");
    if (!entry.is_object()) nowhere.fail("", "a step is an object such as {\"wait\": 1}, got " + entry.dump());
    std::string kind;
    for (const auto& item : entry.items()) {
        const std::string& name = item.key();
        // Side keys are passed over for now, as their owner can be judged only once the kind is
        // known.
        if (std::any_of(kSideKeyOwners.begin(), kSideKeyOwners.end(), [&](const auto& k) { return k.first == name; }))
            continue;
        if (!isOneOf(name, kStepKinds))
            nowhere.fail(name, "is not a step (wait, frames, hold, autodrive, press, click, toggle, slider, drag, "
                               "call, expect, screenshot)");
        if (!kind.empty()) nowhere.fail(name, "a step does one thing; this one also has \"" + kind + "\"");
        kind = name;
    }
    if (kind.empty()) nowhere.fail("", "the step names nothing to do");
    // From here on messages can name the kind as well. The owner test below is a substring search,
    // so no kind's name may be part of an owner list that it does not belong to.
    const Where where(index, kind);
    // Each side key belongs to one kind of step ("for" to two).
    for (const auto& [key, owners] : kSideKeyOwners)
        if (entry.contains(key) && owners.find(kind) == std::string_view::npos)
            where.fail(key, "does not go with \"" + kind + "\"");
    // For side keys that must be present. It returns a reference into `entry`, so nothing is
    // copied; "for" goes through duration() instead, and "argument" may be left out.
    auto sideKey = [&](const char* key) -> const nlohmann::json& {
        const auto it = entry.find(key);
        if (it == entry.end()) where.fail(key, "is missing");
        return *it;
    };
    const nlohmann::json& value = entry[kind];

    if (kind == "wait") return {kind, WaitStep{number(value, where, kind, 0.0f, 3600.0f)}};
    // The limit of 1e6 lies below 2^24, up to which a float holds whole numbers exactly, so a
    // whole frame count survives the trip through number().
    if (kind == "frames") return {kind, FramesStep{static_cast<int>(number(value, where, kind, 0.0f, 1e6f))}};
    if (kind == "hold") return {kind, hold(entry, where)};
    if (kind == "autodrive") {
        // A value that is not a string compares unequal as well, so it ends in the same message.
        if (value != "drift") where.fail(kind, "the built-in driver is \"drift\"");
        return {kind, AutodriveStep{duration(entry, where)}};
    }
    if (kind == "press") return {kind, PressStep{text(value, where, kind)}};
    if (kind == "screenshot") return {kind, ScreenshotStep{fileName(value, where, kind)}};
    if (kind == "click") return {kind, ClickStep{text(value, where, kind)}};
    if (kind == "call") {
        // The argument is kept as JSON text. An absent one becomes an empty string, which cannot
        // be confused with a given one: even an empty JSON string dumps as two quote marks.
        const auto argument = entry.find("argument");
        return {kind, CallStep{text(value, where, kind), argument != entry.end() ? argument->dump() : std::string()}};
    }
    if (kind == "toggle") {
        const nlohmann::json& on = sideKey("on");
        if (!on.is_boolean()) where.fail("on", "expected true or false");
        return {kind, ToggleStep{text(value, where, kind), on.get<bool>()}};
    }
    if (kind == "slider") return {kind, SliderStep{text(value, where, kind), number(sideKey("value"), where, "value", -1e6f, 1e6f)}};
    if (kind == "drag") {
        const nlohmann::json& delta = sideKey("delta");
        if (!delta.is_array() || delta.size() != 2) where.fail("delta", "expected [x, y] in pixels");
        return {kind, DragStep{text(value, where, kind), number(delta[0], where, "delta", -1e5f, 1e5f),
                               number(delta[1], where, "delta", -1e5f, 1e5f)}};
    }
    // Only "expect" gets this far. A kind added to kStepKinds needs its own return above, or it
    // would be read as an expectation.
    return {kind, expect(entry, where)};
}

}  // namespace

// Settings that are left out keep the values a new Scenario starts with. An empty step list is
// accepted, a missing one is not.
Scenario Scenario::parse(const nlohmann::json& file) {
    const Where settings(Where::kSettings, "");
    if (!file.is_object()) throw ScenarioError("a scenario is a JSON object with \"steps\"");
    Scenario scenario;
    // Unknown names are refused before any value is read, so a misspelt setting stops the load
    // instead of being silently ignored.
    for (const auto& [name, value] : file.items()) {
        if (name == "steps") continue;
        if (!isOneOf(name, kTopLevelKeys))
            throw ScenarioError("field \"" + name + "\" is not a scenario setting (preferences, startScene, frameRate, seed, steps)");
    }
    // Null means that the setting was not given; otherwise the pointer leads into `file`.
    auto setting = [&](const char* name) -> const nlohmann::json* {
        const auto it = file.find(name);
        return it == file.end() ? nullptr : &*it;
    };
    // Works in double throughout, unlike number(), for the sake of the seed: its limit of 9e15 is
    // far past the whole numbers a float can hold exactly, but still below 2^53, up to which a
    // double holds each one.
    auto topNumber = [](const nlohmann::json& value, const char* name, double min, double max) {
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max)
            throw ScenarioError("field \"" + std::string(name) + "\": expected a number from " + std::to_string(min) +
                                " to " + std::to_string(max) + ", got " + value.dump());
        return value.get<double>();
    };
    if (const auto* v = setting("preferences")) {
        scenario.initialPreferences = preferences(*v, settings, "preferences");
    }
    if (const auto* v = setting("startScene")) scenario.startScene = static_cast<int>(topNumber(*v, "startScene", 0, 1000));
    if (const auto* v = setting("frameRate")) scenario.frameRate = static_cast<float>(topNumber(*v, "frameRate", 1, 1000));
    if (const auto* v = setting("seed")) scenario.seed = static_cast<std::uint64_t>(topNumber(*v, "seed", 0, 9e15));
    const auto steps = file.find("steps");
    if (steps == file.end() || !steps->is_array()) throw ScenarioError("field \"steps\": expected a list of steps");
    for (std::size_t i = 0; i < steps->size(); ++i) scenario.steps.push_back(step((*steps)[i], i));
    return scenario;
}

Scenario Scenario::load(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError("cannot read the scenario file \"" + path + "\"");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Syntax errors are turned into ScenarioError with the path added, so a caller has one type to
    // catch for a bad file.
    try {
        return parse(engine::parseJsonText(text));
    } catch (const engine::JsonTextError& error) {
        throw ScenarioError("\"" + path + "\" is not valid JSON: " + error.what());
    }
}

// Parses the kept text anew on each call. A step without an argument yields JSON null, the same as
// one that was given null.
nlohmann::json CallStep::argument() const {
    return argumentJson.empty() ? nlohmann::json() : nlohmann::json::parse(argumentJson);
}

// Going through all calls before the run reports a wrong name or argument at once, not after the
// earlier steps have played.
void Scenario::checkCalls(const engine::EntryPoints& entryPoints) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto* call = std::get_if<CallStep>(&steps[i].action);
        if (call == nullptr) continue;
        // Steps are stored in the order of the file, so this index names the same step as it did
        // during parsing.
        const Where where(i, steps[i].kind);
        const std::optional<engine::ArgumentKind> parameter = entryPoints.parameterOf(call->entryPoint);
        if (!parameter) where.fail("call", "no entry point \"" + call->entryPoint + "\" is registered");
        // An empty problem text means that the argument suits the entry point.
        if (std::string problem = engine::argumentProblem(call->entryPoint, *parameter, call->argument());
            !problem.empty())
            where.fail("argument", problem);
    }
}

}  // namespace app
