// The scenario runner: plays a scripted scenario on the real game, headless.
//
//   sideways-sim FILE.json [--report OUT.json] [--profile DIR] [--window] [--screenshots DIR]
//
// Exit code 0 when every expectation held, 1 when one failed, 2 when the
// scenario cannot be run. The preference store is a fresh one in memory
// unless --profile names a folder (its prefs.sqlite is used and kept).
// --window opens a real window (a display is needed) so that screenshot
// steps write PNG files into the --screenshots folder (default
// build/screenshots). The frames still run as fast as headless ones: only
// the screenshots are drawn. A screenshot step fails when its picture is
// blank, and when no window could be opened (the rest of the run then goes
// on headless).

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioReport.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Arguments {
    std::string scenario;
    std::string report;
    std::string profileDirectory;
    std::string screenshotDirectory = "build/screenshots";
    bool window = false;
};

bool parseArguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--report" && i + 1 < argc) out.report = argv[++i];
        else if (arg == "--profile" && i + 1 < argc) out.profileDirectory = argv[++i];
        else if (arg == "--screenshots" && i + 1 < argc) out.screenshotDirectory = argv[++i];
        else if (arg == "--window") out.window = true;
        else if (out.scenario.empty() && !arg.starts_with("--")) out.scenario = arg;
        else return false;
    }
    return !out.scenario.empty();
}

void applyPreferences(engine::PreferenceStore& store, const app::Scenario& scenario) {
    engine::PreferenceTransaction transaction(store);
    for (const auto& [key, value] : scenario.initialPreferences) {
        engine::writeValue(store, key, value);
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: sideways-sim FILE.json [--report OUT.json] [--profile DIR] [--window] "
                             "[--screenshots DIR]\n");
        return 2;
    }
    app::Scenario scenario;
    try {
        scenario = app::Scenario::load(args.scenario);
    } catch (const app::ScenarioError& e) {
        std::fprintf(stderr, "sideways-sim: %s: %s\n", args.scenario.c_str(), e.what());
        return 2;
    }

    auto store = args.profileDirectory.empty() ? engine::makeMemoryPreferenceStore()
                                               : engine::openSqlitePreferenceStore(args.profileDirectory + "/prefs.sqlite");
    applyPreferences(*store, scenario);
    auto engine = app::createGameEngine(std::move(store));
    if (!engine) return 2;
    try {
        scenario.checkCalls(engine->entryPoints());
    } catch (const app::ScenarioError& e) {
        std::fprintf(stderr, "sideways-sim: %s: %s\n", args.scenario.c_str(), e.what());
        return 2;
    }
    if (scenario.startScene >= engine->sceneCount()) {
        std::fprintf(stderr, "sideways-sim: %s: field \"startScene\": %d is not in the build list (%d scenes)\n",
                     args.scenario.c_str(), scenario.startScene, engine->sceneCount());
        return 2;
    }

    std::unique_ptr<engine::WindowHost> window;
    if (args.window) {
        window = engine::WindowHost::install(
            *engine, engine::WindowHostOptions{{}, args.screenshotDirectory, engine::DrawSchedule::ForScreenshots});
        if (!window)
            std::fprintf(stderr, "sideways-sim: no window could be opened; running headless, screenshot steps fail\n");
    }

    app::ScenarioRunner runner(*engine, scenario, args.screenshotDirectory,
                               args.window ? app::HeadlessScreenshots::Fail : app::HeadlessScreenshots::Skip);
    const app::ScenarioResult result = runner.run();
    app::printScenarioSummary(args.scenario, result, stdout);
    if (!args.report.empty()) {
        std::ofstream out(args.report);
        out << app::scenarioReportText(args.scenario, result) << '\n';
        if (!out) {
            std::fprintf(stderr, "sideways-sim: cannot write the report \"%s\"\n", args.report.c_str());
            return 2;
        }
    }
    return result.passed() ? 0 : 1;
}
