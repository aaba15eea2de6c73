#pragma once
// SIGTERM and SIGINT end the game the way its own Quit does: through the
// engine's quit, so that the quit hooks run and the preference store closes
// before the process exits 0. The handler only records the signal; the
// installed system turns it into Engine::quit() at the next frame's input
// phase, on the main thread.

namespace engine {
class Engine;
}

namespace app {

// Installs the handlers (once per process) and the system on this engine.
void quitOnTerminationSignals(engine::Engine& engine);

}  // namespace app
