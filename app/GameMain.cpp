// The game executable. Until the race core and the window land it runs the
// sample scene and the test drive headless and prints what they did.
//
//   sideways-game [--headless] [--seconds S] [--profile DIR]
//
// --profile keeps the preference store in DIR instead of the player's own.

#include "app/GameEngine.h"
#include "app/HeadlessRun.h"
#include "app/RaceDemo.h"
#include "app/TestDrive.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Arguments {
    bool headless = false;
    float seconds = 5.0f;
    std::string profileDirectory;
};

bool parseArguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            out.seconds = std::strtof(argv[++i], &end);
            if (end == nullptr || *end != '\0' || !(out.seconds > 0.0f) || out.seconds > 3600.0f) {
                std::fprintf(stderr, "sideways-game: --seconds wants a number of seconds between 0 and 3600\n");
                return false;
            }
        } else if (arg == "--profile" && hasValue) {
            out.profileDirectory = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sideways-game [--headless] [--seconds S] [--profile DIR]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) return 2;
    // Line by line, so the report interleaves with the log on stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const std::string storePath = args.profileDirectory.empty() ? engine::defaultPreferenceStorePath()
                                                                : args.profileDirectory + "/prefs.sqlite";
    if (!args.headless) std::printf("No window backend yet: running the headless demo.\n");
    std::printf("Preference store: %s\n", storePath.c_str());

    auto sampleRun = app::createGameEngine(engine::openSqlitePreferenceStore(storePath));
    if (!sampleRun) return 1;
    const int sampleResult = app::runHeadless(*sampleRun, app::HeadlessRunOptions{"Sample", args.seconds, 60.0f}, stdout);
    sampleRun.reset();

    auto driveRun = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!driveRun) return 1;
    const int driveResult = app::runTestDrive(*driveRun, stdout);
    driveRun.reset();

    // The race pays its coins into the player's profile, as the game does.
    auto raceRun = app::createGameEngine(engine::openSqlitePreferenceStore(storePath));
    if (!raceRun) return 1;
    const int raceResult = app::runRaceDemo(*raceRun, stdout);
    for (const int result : {sampleResult, driveResult, raceResult})
        if (result != 0) return result;
    return 0;
}
