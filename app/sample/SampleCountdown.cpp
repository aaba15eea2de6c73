/*
 * Runs a countdown as a coroutine started in onStart and announces its end through one event
 * shared by all instances.
 */
#include "app/sample/SampleCountdown.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace sample {

// The local static is created on first use, so subscribers may connect before any countdown
// exists.
engine::Event<>& SampleCountdown::finished() {
    static engine::Event<> event;
    return event;
}

void SampleCountdown::onStart() {
    if (settings == nullptr) {
        engine::Log::warning("SampleCountdown has no settings; nothing to count", &object());
        return;
    }
    startSequence(countDown());
}

engine::Sequence SampleCountdown::countDown() {
    // A start value of zero or less goes straight to the go text and the event.
    for (int n = settings->countdownFrom; n > 0; --n) {
        engine::Log::info("Countdown: " + std::to_string(n), &object());
        co_await engine::WaitSeconds{settings->secondsPerCount};
    }
    engine::Log::info("Countdown: " + settings->goText, &object());
    finished().raise();
}

}  // namespace sample
