/*
 * Plays the demo scenario on the given engine and turns its outcome into printed text and an exit
 * code. The file is loaded first, so a broken one ends the run before the engine has been stepped
 * here. The steps are searched for a failure only after the transcript and the closing balance, so
 * a failed run still shows both.
 */
#include "app/HeadlessDemo.h"

#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "game/core/TX_API.h"

#include <cstdio>
#include <string>

namespace app {
namespace {

void printBalances(const char* when) {
    std::printf("%s: %d coins, %d diamonds\n", when, TX_API::GetCurrency(), TX_API::GetDiamond());
}

}  // namespace

int runDemo(engine::Engine& engine) {
    const std::string path = engine.assets().directory() + "/scenarios/demo.json";
    Scenario scenario;
    try {
        scenario = Scenario::load(path);
    } catch (const ScenarioError& e) {
        std::fprintf(stderr, "The demo scenario %s cannot be read: %s\n", path.c_str(), e.what());
        return 2;
    }
    printBalances("Before the demo");
    ScenarioRunner runner(engine, scenario);
    const ScenarioResult result = runner.run();
    std::printf("Transcript:\n");
    for (const engine::LogLine& line : result.log)
        std::printf("  frame %6llu  %-7s %s\n", static_cast<unsigned long long>(line.frame),
                    std::string(engine::logLevelName(line.level)).c_str(), line.text.c_str());
    printBalances("After the demo");
    // The first failed step decides the exit code, even if the game also quit during the run.
    for (const StepOutcome& step : result.steps)
        if (!step.passed) {
            // Step indexes count from 0 but are printed from 1, so index 2 reads as step 3.
            std::printf("The demo stopped at step %zu (\"%s\"): %s\n", step.index + 1, step.kind.c_str(),
                        step.detail.c_str());
            return 1;
        }
    // Tested for being present, not for its value, so a quit during the step with index 0 is
    // reported too.
    if (result.quitAfterStep)
        std::printf("The game quit during step %zu of the demo, after %.1f s of game time.\n",
                    *result.quitAfterStep + 1, engine.time().time());
    else
        std::printf("The demo ran %zu steps in %.1f s of game time.\n", result.steps.size(), engine.time().time());
    return 0;
}

}  // namespace app
