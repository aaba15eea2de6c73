/*
 * Shows the count-down numbers and then "GO", driven by two race events and a clock of its own.
 * The events only set the phase and restart phaseSeconds_; onLateFrame() turns these into text and
 * advances the clock.
 */
#include "game/core/RaceStartCountdown.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/TX_GameplayManager.h"

#include <cmath>

namespace {

// Numbers are shown for the last this many seconds of a longer wait.
constexpr float kShownSeconds = 3.0f;

}  // namespace

std::string RaceStartCountdown::numberFor(float secondsLeft) {
    // The negated comparison also turns NaN away, which would otherwise reach the integer cast.
    if (!(secondsLeft > 0.0f) || secondsLeft > kShownSeconds) return "";
    // Rounding up keeps each number for its full second: 2.1 gives "3", 2.0 gives "2" and 0.4
    // gives "1".
    return std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

void RaceStartCountdown::onEnable() {
    subscriptions_ = {
        engine::EventSubscription(TX_GameplayManager::OnPlayerSpawned,
                                  [this](TX_PlayerManager*) {
                                      phase_ = Phase::Counting;
                                      phaseSeconds_ = 0.0f;
                                  }),
        engine::EventSubscription(TX_GameplayManager::OnRaceStarted,
                                  [this] {
                                      phase_ = Phase::Go;
                                      phaseSeconds_ = 0.0f;
                                  }),
    };
    show("");
}

void RaceStartCountdown::onDisable() {
    // The handlers capture this, so they are dropped here and made anew by onEnable(). The phase
    // and its clock are kept.
    for (engine::EventSubscription& subscription : subscriptions_) subscription.reset();
}

void RaceStartCountdown::onLateFrame() {
    switch (phase_) {
    case Phase::Idle: return;
    case Phase::Counting: {
        // Once the wait has run out the label is blank, but the phase stays Counting until
        // OnRaceStarted arrives.
        const TX_GameplayManager* race = TX_GameplayManager::Instance();
        // The spawn frame's own delta precedes the wait, so the first frame reads the full count.
        show(race != nullptr ? numberFor(race->countDown - phaseSeconds_) : "");
        break;
    }
    case Phase::Go:
        // Tested before this frame's delta is added, so a positive goSeconds shows "GO" for at
        // least one frame.
        if (phaseSeconds_ >= goSeconds) {
            phase_ = Phase::Idle;
            show("");
            return;
        }
        show("GO");
        break;
    }
    phaseSeconds_ += engine().time().deltaTime();
}

void RaceStartCountdown::show(const std::string& text) {
    if (engine::Text* shown = label.get(); shown != nullptr && shown->text != text) shown->text = text;
}

void RaceStartCountdown::describe(engine::TypeBuilder<RaceStartCountdown>& type) {
    type.field("label", &RaceStartCountdown::label).field("goSeconds", &RaceStartCountdown::goSeconds);
}
