/*
 * Carries a signal from its handler to the main loop through one process-wide flag, which the
 * installed system polls every frame.
 */
#include "app/QuitSignal.h"

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"

#include <csignal>

namespace app {
namespace {

// A handler may interrupt any code, so it only stores to this type, which the language allows
// there; logging or quitting from it could deadlock or corrupt state.
volatile std::sig_atomic_t terminationSignal = 0;

extern "C" void recordTerminationSignal(int signal) { terminationSignal = signal; }

class TerminationSignalSystem : public engine::EngineSystem {
public:
    explicit TerminationSignalSystem(engine::Engine& engine) : engine_(engine) {}

    void sampleInput(engine::Input&) override {
        // The flag is never cleared, so the second test keeps later frames from logging and
        // quitting again.
        if (terminationSignal == 0 || engine_.quitRequested()) return;
        engine::Log::info(std::string("Quitting on signal ") + (terminationSignal == SIGTERM ? "SIGTERM" : "SIGINT"));
        engine_.quit();
    }

private:
    engine::Engine& engine_;
};

}  // namespace

void quitOnTerminationSignals(engine::Engine& engine) {
    struct sigaction action {};
    action.sa_handler = recordTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    engine.install<TerminationSignalSystem>(engine);
}

}  // namespace app
