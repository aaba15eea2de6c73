// Scenario files: what cannot be run is refused naming the step and field,
// and a run stops at the first expectation that does not hold.

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct BrokenScenario {
    const char* label;
    const char* json;
    const char* message;
};

void PrintTo(const BrokenScenario& c, std::ostream* out) { *out << c.label; }

class BrokenScenarioTest : public ::testing::TestWithParam<BrokenScenario> {};

TEST_P(BrokenScenarioTest, IsRefusedNamingTheStepAndField) {
    try {
        app::Scenario::parse(nlohmann::json::parse(GetParam().json));
        FAIL() << "parsed";
    } catch (const app::ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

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
    for (const auto& [key, value] : scenario.initialPreferences) {
        if (value.kind == app::PreferenceValue::Kind::Int) engine->preferences().setInt(key, value.intValue);
        if (value.kind == app::PreferenceValue::Kind::String) engine->preferences().setString(key, value.stringValue);
    }
    app::ScenarioRunner runner(*engine, scenario);
    const app::ScenarioResult result = runner.run();
    EXPECT_FALSE(result.passed());
    ASSERT_EQ(result.steps.size(), 3u) << "the run stops at the failed step";
    EXPECT_TRUE(result.steps[1].passed);
    EXPECT_EQ(result.steps[2].detail, "\"Currency\" holds 500, wanted 501");
}

// A headless engine has nothing that draws: a screenshot is skipped unless
// the run asked for a window, where it fails and ends the run.
TEST(ScenarioRunnerTest, AScreenshotWithoutAWindowIsSkippedOnlyWhenNoneWasAskedFor) {
    const app::Scenario scenario = app::Scenario::parse(nlohmann::json::parse(R"({
        "startScene": 0,
        "steps": [{"frames": 1}, {"screenshot": "menu"}, {"frames": 1}]})"));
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
