// The game executable. Where a display exists it opens the game's window on
// the "Main Menu" scene, with sound where a sound device exists, and runs
// until the window is closed or the game quits. Without a display, or with
// --headless, it plays the built-in demo scenario headless (assets/scenarios/demo.json: the main menu, a race on
// "Gameplay_1" driven by the drift driver, back to the menu) and prints the
// transcript and the balances before and after. An explicit --headless run
// is handed to sideways-demo beside this executable (DemoMain.cpp), which
// loads none of the window and sound libraries; where it cannot be started
// the demo runs in this process.
//
// The game's Quit, closing the window, SIGTERM and SIGINT all end it through
// the engine's quit: the quit hooks run, the preference store closes and the
// process exits 0.
//
//   sideways-game [--headless] [--profile DIR] [--screenshots DIR] [--sample [SECONDS] | --test-drive]
//
// --profile keeps the preference store in DIR instead of the player's own.
// --screenshots is where F12 saves the window's picture (build/screenshots).
// --sample runs the engine's sample scene, --test-drive the vehicle test drive.

#include "app/GameEngine.h"
#include "app/HeadlessDemo.h"
#include "app/HeadlessRun.h"
#include "app/QuitSignal.h"
#include "app/TestDrive.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "vehicle/ControlScheme.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Run { Demo, Sample, TestDrive };

struct Arguments {
    bool headless = false;
    Run run = Run::Demo;
    float sampleSeconds = 5.0f;
    std::string profileDirectory;
    std::string screenshotDirectory = "build/screenshots";
};

bool parseArguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--sample") {
            out.run = Run::Sample;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                char* end = nullptr;
                out.sampleSeconds = std::strtof(argv[++i], &end);
                if (*end != '\0' || !(out.sampleSeconds > 0.0f) || out.sampleSeconds > 3600.0f) return false;
            }
        } else if (arg == "--test-drive") {
            out.run = Run::TestDrive;
        } else if (arg == "--profile" && i + 1 < argc) {
            out.profileDirectory = argv[++i];
        } else if (arg == "--screenshots" && i + 1 < argc) {
            out.screenshotDirectory = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Replaces this process with sideways-demo from this executable's folder (the
// same process, so signals and the exit code reach whoever started the game).
// Returns only when that program cannot be started.
void handOverToDemoProgram(const Arguments& args) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::vector<std::string> words{(self.parent_path() / "sideways-demo").string()};
    if (!args.profileDirectory.empty()) words.insert(words.end(), {"--profile", args.profileDirectory});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv.front(), argv.data());
    std::fprintf(stderr, "sideways-game: %s cannot be started (%s); the demo runs in this process\n", argv.front(),
                 std::strerror(errno));
}

// The game as a player runs it: the main menu in the window, until it closes.
int playInWindow(engine::Engine& engine, engine::WindowHost& window) {
    // Without a sound device the game plays silently (one log line).
    if (auto output = engine::OpenAlOutput::open()) engine.find<engine::AudioSystem>()->setOutput(std::move(output));
    // At a desktop window the player drives with keys or a gamepad, so the
    // on-screen controls start off there; a stored choice stands.
    if (!engine.preferences().hasKey(vehicle::ControlSchemeSetting::kMobileControlsKey))
        vehicle::ControlSchemeSetting(engine.preferences()).setMobileControlsEnabled(false);
    engine.loadScene(0);
    window.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: sideways-game [--headless] [--profile DIR] [--screenshots DIR] "
                             "[--sample [SECONDS] | --test-drive]\n");
        return 2;
    }
    if (args.run == Run::Demo && args.headless) handOverToDemoProgram(args);
    // Line by line, so the report interleaves with the log on stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const std::string storePath = args.profileDirectory.empty() ? engine::defaultPreferenceStorePath()
                                                                : args.profileDirectory + "/prefs.sqlite";
    std::printf("Preference store: %s\n", storePath.c_str());

    switch (args.run) {
    case Run::TestDrive: {
        auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
        return engine ? app::runTestDrive(*engine, stdout) : 1;
    }
    case Run::Sample: {
        auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(storePath));
        if (engine) app::quitOnTerminationSignals(*engine);
        return engine ? app::runHeadless(*engine, app::HeadlessRunOptions{"Sample", args.sampleSeconds, 60.0f}, stdout)
                      : 1;
    }
    case Run::Demo: {
        auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(storePath));
        if (!engine) return 1;
        app::quitOnTerminationSignals(*engine);
        if (!args.headless) {
            if (auto window = engine::WindowHost::install(*engine, {{}, args.screenshotDirectory}))
                return playInWindow(*engine, *window);
            std::printf("No window could be opened: running the headless demo.\n");
        }
        // The demo's own transcript replaces the log's echo on stderr.
        engine::Log::setEchoToStderr(false);
        return app::runDemo(*engine);
    }
    }
    return 1;
}
