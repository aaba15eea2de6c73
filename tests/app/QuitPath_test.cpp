// Leaving the game: the menu's Quit and a termination signal both end it
// through the engine's quit. The quit hooks run, the preference store closes
// (SQLite folds its write-ahead log back into the file and removes it only on
// a clean close; a killed process leaves it behind) and the process exits 0.

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace {

using apptest::GameProcess;

// Writes a mark into the store from its quit hook, so that the file shows
// the hook ran before the store closed.
class QuitHookProbe : public engine::Component {
public:
    static constexpr const char* kMarkKey = "QuitHookRan";
    void onApplicationQuit() override { engine().preferences().setInt(kMarkKey, 1); }
};

// The menu's first frame stores the free car's ownership, so every run here
// has a write in the log by the time it quits.
bool storeWasClosed(const engine::test::ScratchDirectory& profile) {
    return std::filesystem::exists(profile.file("prefs.sqlite")) &&
           !std::filesystem::exists(profile.file("prefs.sqlite-wal"));
}

TEST(QuitPath, TheMenusQuitRunsTheQuitHooksAndClosesTheStore) {
    engine::test::ScratchDirectory profile;
    ASSERT_TRUE(profile.created());
    const app::Scenario scenario = app::Scenario::parse(nlohmann::json::parse(R"({
        "startScene": 0,
        "steps": [{"frames": 2}, {"call": "TX_MainMenuManager.Quit"}, {"frames": 600}]
    })"));
    {
        auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(profile.file("prefs.sqlite")));
        ASSERT_NE(engine, nullptr);
        engine::SceneObject& probe = engine->createObject("Probe");
        probe.addComponent<QuitHookProbe>();
        engine->keepAcrossLoads(probe);

        app::ScenarioRunner runner(*engine, scenario);
        const app::ScenarioResult result = runner.run();

        ASSERT_TRUE(result.passed());
        ASSERT_TRUE(result.quitAfterStep.has_value());
        EXPECT_EQ(*result.quitAfterStep, 1u) << "the run ends with the step that quit";
        EXPECT_TRUE(engine->quitRequested());
        EXPECT_LT(engine->time().frameCount(), 10u) << "no frame runs once the game has quit";
        EXPECT_FALSE(engine->preferences().hasKey(QuitHookProbe::kMarkKey)) << "the hooks run at shutdown";
    }
    EXPECT_TRUE(storeWasClosed(profile));
    auto reopened = engine::openSqlitePreferenceStore(profile.file("prefs.sqlite"));
    EXPECT_EQ(reopened->getInt(QuitHookProbe::kMarkKey, 0), 1);
    EXPECT_EQ(reopened->saveWarning(), "") << "the profile lock went with the closed store";
}

TEST(QuitPath, TheMenusQuitExitsTheScenarioRunnerWithCodeZero) {
    engine::test::ScratchDirectory profile;
    ASSERT_TRUE(profile.created());
    const std::string scenario = profile.file("quit.json");
    std::ofstream(scenario) << R"({"startScene": 0, "steps": [{"frames": 2}, {"call": "TX_MainMenuManager.Quit"},
                                  {"frames": 600}]})";
    GameProcess sim({SIDEWAYS_SIM_PATH, scenario, "--profile", profile.path().string()});
    ASSERT_TRUE(sim.running());
    EXPECT_EQ(sim.finish(), 0) << sim.output;
    EXPECT_NE(sim.output.find("The game quit during step 2"), std::string::npos) << sim.output;
    EXPECT_TRUE(storeWasClosed(profile));
}

TEST(QuitPath, SigtermEndsTheHeadlessGameThroughTheSameQuit) {
    engine::test::ScratchDirectory profile;
    ASSERT_TRUE(profile.created());
    GameProcess game({SIDEWAYS_GAME_PATH, "--headless", "--profile", profile.path().string()});
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(game.waitForOutput("Before the demo")) << game.output;
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish(), 0) << game.output;
    EXPECT_NE(game.output.find("The game quit during step"), std::string::npos) << game.output;
    EXPECT_TRUE(storeWasClosed(profile));
    EXPECT_EQ(engine::openSqlitePreferenceStore(profile.file("prefs.sqlite"))->saveWarning(), "");
}

}  // namespace
