#pragma once
// The headless test drive: on the test track a drift car is driven through a
// scripted run (launch, handbrake turn, held drift, braking) while a police
// car's AI driver chases it; the run is recorded and replayed, and a line
// every half second tells what the car did.

#include <cstdio>

namespace engine {
class Engine;
}

namespace app {

// Returns 0, or 1 when the track or a car cannot be set up.
int runTestDrive(engine::Engine& engine, std::FILE* report);

}  // namespace app
