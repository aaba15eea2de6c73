// Scenario files: what cannot be run is refused naming the step and field,
// and a run stops at the first expectation that does not hold.

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioReport.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/prefs/PreferenceValue.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Checks how scenario JSON is turned into a runnable script, run and reported. Text goes through
// Scenario::parse, or load for a file, then checkCalls against an engine's entry points, then
// ScenarioRunner::run, whose ScenarioResult can be written out by scenarioReportText. Refusals
// arrive as ScenarioError and are compared by a fragment of the message, while a step that fails
// during a run is recorded in the result instead. The engines here keep their preferences in
// memory, so no run depends on what another stored.
struct BrokenScenario {
    const char* label;
    const char* json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BrokenScenario. Without it the parameter would be shown as raw bytes.
void PrintTo(const BrokenScenario& c, std::ostream* out) { *out << c.label; }

class BrokenScenarioTest : public ::testing::TestWithParam<BrokenScenario> {};

// An exception of another type, such as a JSON parse error, is not caught here and GoogleTest
// reports it as a failure. The message is searched as a substring, so a table entry may leave out
// the parts it does not care about.
TEST_P(BrokenScenarioTest, IsRefusedNamingTheStepAndField) {
    try {
        app::Scenario::parse(nlohmann::json::parse(GetParam().json));
        FAIL() << "parsed";
    } catch (const app::ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Steps are counted from 1 in messages: in UnknownStep the second element is wrong, hence "step
// 2". The two range cases hold numbers JSON itself can carry: 18446744073709551615 fits an
// unsigned 64-bit integer but no signed one, and 1e300 fits a double but not a float, so the
// refusal comes from the scenario's own checks. Labels become test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenarioTest,
    ::testing::Values(
        BrokenScenario{"NoSteps", R"({"startScene": 1})", "field \"steps\""},
        BrokenScenario{"UnknownSetting", R"({"steps": [], "fps": 30})", "field \"fps\""},
        BrokenScenario{"UnknownStep", R"({"steps": [{"wait": 1}, {"jump": 2}]})", "step 2, field \"jump\""},
        BrokenScenario{"PedalOutOfRange", R"({"steps": [{"hold": {"throttle": 2}, "for": 1}]})",
                       "step 1 (\"hold\"), field \"throttle\": expected a number from 0"},
        BrokenScenario{"HoldWithoutDuration", R"({"steps": [{"hold": {"steer": 1}}]})", "step 1 (\"hold\"), field \"for\""},
        BrokenScenario{"TwoThingsInOneStep", R"({"steps": [{"wait": 1, "frames": 2}]})", "a step does one thing"},
        BrokenScenario{"UnknownDriver", R"({"steps": [{"autodrive": "race", "for": 1}]})", "field \"autodrive\""},
        BrokenScenario{"BadPreference", R"({"preferences": {"Currency": [1]}, "steps": []})", "field \"Currency\""},
        BrokenScenario{"UnknownExpectation", R"({"steps": [{"expect": {"colour": 1}}]})", "step 1 (\"expect\"), field \"colour\""},
        BrokenScenario{"IsWithoutActive", R"({"steps": [{"expect": {"is": true}}]})", "field \"is\": goes with \"active\""},
        BrokenScenario{"ToggleWithoutOn", R"({"steps": [{"toggle": "Panel/Skip"}]})", "step 1 (\"toggle\"), field \"on\": is missing"},
        BrokenScenario{"SideKeyOfAnotherStep", R"({"steps": [{"click": "A", "value": 1}]})", "field \"value\": does not go with \"click\""},
        BrokenScenario{"IntPreferenceBeyondInt64", R"({"preferences": {"Currency": 18446744073709551615}, "steps": []})",
                       "field \"Currency\": is out of range for an int, got 18446744073709551615"},
        BrokenScenario{"FloatPreferenceBeyondFloat", R"({"preferences": {"Volume": 1e300}, "steps": []})",
                       "field \"Volume\": is out of range for a float, got 1e+300"},
        BrokenScenario{"ScreenshotOutsideItsFolder", R"({"steps": [{"screenshot": "../x"}]})",
                       "step 1 (\"screenshot\"), field \"screenshot\": a screenshot is named by a plain file name"},
        BrokenScenario{"ScreenshotInASubfolder", R"({"steps": [{"screenshot": "shots/x"}]})",
                       "a screenshot is named by a plain file name"},
        BrokenScenario{"DragWithoutPair", R"({"steps": [{"drag": "A", "delta": [1]}]})", "field \"delta\": expected [x, y]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ScenarioRunnerTest, StopsAtTheFirstExpectationThatFailsAndSaysWhatItSaw) {
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    ASSERT_TRUE(engine);
    const app::Scenario scenario = app::Scenario::parse(nlohmann::json::parse(R"({
        "preferences": {"Currency": 500, "Name": "Ира"},
        "startScene": 1,
        "steps": [
            {"frames": 2},
            {"expect": {"scene": 1, "pref": {"Currency": 500, "Name": "Ира"}}},
            {"expect": {"pref": {"Currency": 501}}},
            {"frames": 1}
        ]})"));
    // The scenario's preferences are put into the store here, ahead of the run, so that the
    // expectation in step 2 finds 500 and the non-ASCII name.
    for (const auto& [key, value] : scenario.initialPreferences) engine::writeValue(engine->preferences(), key, value);
    app::ScenarioRunner runner(*engine, scenario);
    const app::ScenarioResult result = runner.run();
    EXPECT_FALSE(result.passed());
    // Four steps are given and three results come back: the failed step is recorded, the one after
    // it is not. This has to be an ASSERT because the lines below index up to steps[2].
    ASSERT_EQ(result.steps.size(), 3u) << "the run stops at the failed step";
    EXPECT_TRUE(result.steps[1].passed);
    EXPECT_EQ(result.steps[2].detail, "\"Currency\" holds 500, wanted 501");
}


// ---- "call" steps with an argument -----------------------------------------------

// Kept across scene loads, so the runner finds it in whichever scene runs.
class CallProbe : public engine::Component {
public:
    // One entry per call in order of arrival, prefixed by the method, so a single comparison
    // covers which calls came, in what order and with what argument.
    std::vector<std::string> calls;
    void selectScene(int index) { calls.push_back("scene " + std::to_string(index)); }
    void info(const std::string& text) { calls.push_back("info " + text); }
    // A call step without an argument arrives here as a null pointer and is recorded as "menu
    // none".
    void openMenu(engine::SceneObject* menu) { calls.push_back("menu " + (menu ? menu->name() : "none")); }
};

class CallStepTest : public ::testing::Test {
protected:
    // The engine already exists when this body runs, because default member initialisers come
    // first. The entry points are registered before any test calls checkCalls, which looks the
    // names up.
    CallStepTest() {
        auto& entryPoints = engine->entryPoints();
        entryPoints.add("CallProbe.SelectScene", &CallProbe::selectScene);
        entryPoints.add("CallProbe.Info", &CallProbe::info);
        entryPoints.add("CallProbe.OpenMenu", &CallProbe::openMenu);
        engine::SceneObject& holder = engine->createObject("Probe");
        probe = &holder.addComponent<CallProbe>();
        engine->keepAcrossLoads(holder);
    }
    // Takes the text of a JSON array and splices it in as the value of "steps"; the closing brace
    // is added here, so the caller passes the brackets but no braces around them.
    static app::Scenario scenario(const char* steps) {
        return app::Scenario::parse(nlohmann::json::parse(std::string(R"({"startScene": 0, "steps": )") + steps + "}"));
    }

    std::unique_ptr<engine::Engine> engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    CallProbe* probe = nullptr;
};

TEST_F(CallStepTest, PassesAnIntAStringAndAnObjectOfTheScene) {
    const app::Scenario script = scenario(R"([
        {"frames": 1},
        {"call": "CallProbe.SelectScene", "argument": 2},
        {"call": "CallProbe.Info", "argument": "Saved!"},
        {"call": "CallProbe.OpenMenu", "argument": {"ref": "Menu/TopBar"}},
        {"call": "CallProbe.OpenMenu"}
    ])");
    // Throws ScenarioError if a call names an unknown entry point or carries an argument of the
    // wrong kind, which would fail the test before a step has run.
    script.checkCalls(engine->entryPoints());
    app::ScenarioRunner runner(*engine, script);
    const app::ScenarioResult result = runner.run();
    EXPECT_TRUE(result.passed()) << result.steps.back().detail;
    // The reference "Menu/TopBar" is a path; the object handed over carries the last part as its
    // name.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"scene 2", "info Saved!", "menu TopBar", "menu none"}));
}

// An int argument is required, while an object may be left out, as the test above does with
// OpenMenu. A plain string is still refused for an object: it has to be written as a "ref".
TEST_F(CallStepTest, AnArgumentOfTheWrongKindIsRefusedBeforeTheRun) {
    const struct {
        const char* steps;
        const char* message;
    } cases[] = {
        {R"([{"call": "CallProbe.SelectScene", "argument": "2"}])",
         R"(step 1 ("call"), field "argument": "CallProbe.SelectScene" takes an int, got "2")"},
        {R"([{"wait": 1}, {"call": "CallProbe.SelectScene"}])",
         R"(step 2 ("call"), field "argument": "CallProbe.SelectScene" takes an int, and none is given)"},
        {R"([{"call": "CallProbe.OpenMenu", "argument": "Menu/Panel"}])",
         R"(step 1 ("call"), field "argument": "CallProbe.OpenMenu" takes an object)"},
        {R"([{"call": "CallProbe.Nothing"}])", R"(step 1 ("call"), field "call": no entry point "CallProbe.Nothing")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        try {
            scenario(c.steps).checkCalls(engine->entryPoints());
            // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const app::ScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioFileTest, AnArgumentGoesOnlyWithACall) {
    try {
        app::Scenario::parse(nlohmann::json::parse(R"({"steps": [{"click": "A", "argument": 1}]})"));
        FAIL() << "parsed";
    } catch (const app::ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find("field \"argument\": does not go with \"click\""), std::string::npos)
            << e.what();
    }
}

// Text that the parser cannot take whole is refused with the reason, before
// anything walks the value (a deep one would exhaust the stack).
TEST(ScenarioFileTest, UnreadableTextIsRefusedWithItsReason) {
    // The brackets balance, so nothing but the depth is wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The label goes into the trace because the first text is about 200000 characters long. In
    // BrokenSyntax the text has 11 characters, so the parser meets the end of input at column 12.
    // 1e999 is beyond the range of a double, so the parser itself refuses it, unlike the 1e300
    // case above.
    const struct {
        const char* label;
        std::string text;
        const char* message;
    } cases[] = {
        {"ValueNestedDeep", R"({"steps": [{"call": "SceneLink.Open", "argument": )" + deep + "}]}",
         "is not valid JSON: arrays and objects nest deeper than 128 levels"},
        {"NumberTooLargeForADouble", R"({"steps": [{"wait": 1e999}]})",
         "is not valid JSON: number overflow parsing '1e999'"},
        {"BrokenSyntax", R"({"steps": [)", "is not valid JSON: parse error at line 1, column 12"},
    };
    const engine::test::ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::filesystem::path file = directory.path() / "scenario.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before load opens it. Truncating keeps the long first case from leaving a tail
        // behind the shorter ones.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        try {
            app::Scenario::load(file.string());
            ADD_FAILURE() << "loaded";
        } catch (const app::ScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Log lines and stored strings may hold bytes that are not UTF-8; the
// report is still written whole, those bytes as U+FFFD.
TEST(ScenarioReportTest, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    // Filled by hand, without a run, to put bad bytes into a step's detail, a log line, a
    // preference key and a preference value. \xC3 opens a two-byte sequence that never finishes;
    // \xFE and \xFF occur nowhere in UTF-8.
    app::ScenarioResult result;
    result.steps.push_back({0, "wait", true, "cut mid-character \xC3", 1});
    result.log.push_back({engine::LogLevel::Error, "Data file \"x\": byte \xFF quoted", "", 3, 0});
    result.finalPreferences.push_back({"Name\xFE", std::string("caf\xC3")});

    const std::string text = app::scenarioReportText("broken.json", result);
    // Parsing is a check in itself, since the JSON parser rejects strings that are not valid
    // UTF-8.
    const nlohmann::json report = nlohmann::json::parse(text);
    EXPECT_EQ(report["steps"][0]["detail"], "cut mid-character \uFFFD");
    EXPECT_EQ(report["log"][0]["text"], "Data file \"x\": byte \uFFFD quoted");
    EXPECT_EQ(report["preferences"]["Name\uFFFD"], "caf\uFFFD");
}

// A headless engine has nothing that draws: a screenshot is skipped unless
// the run asked for a window, where it fails and ends the run.
TEST(ScenarioRunnerTest, AScreenshotWithoutAWindowIsSkippedOnlyWhenNoneWasAskedFor) {
    const app::Scenario scenario = app::Scenario::parse(nlohmann::json::parse(R"({
        "startScene": 0,
        "steps": [{"frames": 1}, {"screenshot": "menu"}, {"frames": 1}]})"));
    // A skipped screenshot counts as passed, so the run goes on through all 3 steps; a failed one
    // is recorded as step 2 and the last step gets no result.
    const struct {
        app::HeadlessScreenshots headless;
        bool passed;
        std::size_t stepsRun;
    } cases[] = {{app::HeadlessScreenshots::Skip, true, 3}, {app::HeadlessScreenshots::Fail, false, 2}};
    for (const auto& c : cases) {
        auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
        ASSERT_TRUE(engine);
        app::ScenarioRunner runner(*engine, scenario, "unused-screenshots", c.headless);
        const app::ScenarioResult result = runner.run();
        EXPECT_EQ(result.passed(), c.passed);
        ASSERT_EQ(result.steps.size(), c.stepsRun);
        EXPECT_EQ(result.steps[1].passed, c.passed) << result.steps[1].detail;
    }
}

}  // namespace
