#pragma once
// The headless race: "Gameplay_1" from its scene load to the finish, the
// player car driven by the drift autopilot once the race starts. Prints the
// race's log lines as they come, each banked drift, and the payout.

#include <cstdio>

namespace engine {
class Engine;
}

namespace app {

// Returns 0, or 1 when the race scene is missing or never finishes.
int runRaceDemo(engine::Engine& engine, std::FILE* report);

}  // namespace app
