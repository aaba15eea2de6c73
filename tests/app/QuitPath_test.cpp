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
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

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

// A program of the build, its stdout read through a pipe.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> argv) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        // Headless: the game plays its demo instead of opening a window.
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string_view(*e).rfind("DISPLAY=", 0) != 0 && std::string_view(*e).rfind("WAYLAND_DISPLAY=", 0) != 0)
                env.push_back(*e);
        env.push_back(nullptr);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), env.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output_ = fds[0];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void signal(int number) const { kill(pid_, number); }

    // Reads until the output holds text (true) or ends (false).
    bool waitForOutput(const std::string& text) {
        while (output.find(text) == std::string::npos)
            if (!readSome()) return false;
        return true;
    }
    // Reads the rest of the output; the exit code, or -1 when a signal ended it.
    int finish() {
        while (readSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;

private:
    bool readSome() {
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) return false;
        output.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int output_ = -1;
};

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
