#pragma once
// The built-in demo scenario (assets/scenarios/demo.json: the main menu, a
// race on "Gameplay_1" driven by the drift driver, back to the menu) played
// headless on an engine, with its transcript and the balances before and
// after printed on stdout.

namespace engine {
class Engine;
}

namespace app {

// The process exit code: 0 when the demo ran through (or the game quit during
// it), 1 when a step failed, 2 when the scenario file cannot be read.
int runDemo(engine::Engine& engine);

}  // namespace app
