// The headless demo as a program of its own: the built-in demo scenario
// (HeadlessDemo.h) on the player's preference store or the one in --profile.
// It links no window, drawing or sound backend, so none of their libraries
// is loaded: the game executable hands its --headless run to this program.
// SIGTERM and SIGINT end it through the engine's quit, as in the game.
//
//   sideways-demo [--headless] [--profile DIR]

#include "app/GameEngine.h"
#include "app/HeadlessDemo.h"
#include "app/QuitSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    std::string profileDirectory;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--profile" && i + 1 < argc) {
            profileDirectory = argv[++i];
        } else if (arg != "--headless") {  // taken, as by the game: this program is always headless
            std::fprintf(stderr, "usage: sideways-demo [--headless] [--profile DIR]\n");
            return 2;
        }
    }
    // Line by line, so the report interleaves with the log on stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string storePath =
        profileDirectory.empty() ? engine::defaultPreferenceStorePath() : profileDirectory + "/prefs.sqlite";
    std::printf("Preference store: %s\n", storePath.c_str());
    auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(storePath));
    if (!engine) return 1;
    app::quitOnTerminationSignals(*engine);
    // The demo's own transcript replaces the log's echo on stderr.
    engine::Log::setEchoToStderr(false);
    return app::runDemo(*engine);
}
