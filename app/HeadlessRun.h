#pragma once
// Runs the engine without a window: loads a scene, steps frames of a fixed
// length for a span of game time and prints what happened.

#include <cstdio>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct HeadlessRunOptions {
    std::string sceneName;
    float seconds = 5.0f;     // game time to run
    float frameRate = 60.0f;  // frames per second of the fixed frame length
};

// Returns the process exit code: 0, or 1 when the scene could not be loaded
// or an error was logged.
int runHeadless(engine::Engine& engine, const HeadlessRunOptions& options, std::FILE* report);

}  // namespace app
