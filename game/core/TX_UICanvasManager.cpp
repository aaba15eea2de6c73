/*
 * Turns race and drift events into panel switches and label texts. The spawn event stores the
 * scorer, which onLateFrame then polls and passes to the cached read-outs, while the start, pause,
 * bank and finish events switch panels and write the total labels directly. onCreate has to find
 * the canvas before a race start can show it, and onEnable has to fetch the settings before the
 * combo bar can move. References are tested at each use, so an empty one skips just its own
 * output.
 */
#include "game/core/TX_UICanvasManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/TX_API.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_Settings.h"

#include <string>

namespace {

void setShown(const engine::ObjectRef& panel, bool shown) {
    if (engine::SceneObject* object = panel.get()) object->setActive(shown);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* label = text.get()) label->text = std::move(value);
}

// Every label gets its own copy of value, because setText moves from its parameter.
void setTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value) {
    for (const auto& text : texts) setText(text, value);
}

// "F0": whole numbers, as every number of the HUD but the multiplier reads.
std::string whole(float value) { return engine::NumberFormat::fixed(value, 0); }

}  // namespace

TX_UICanvasManager* TX_UICanvasManager::Instance() { return instance.find(engine::Engine::current()); }

// Disables the Canvas component rather than the HUD object, because that object also carries this
// component and its event handling.
void TX_UICanvasManager::onCreate() {
    canvas = object().getComponent<engine::Canvas>();
    if (engine::Canvas* own = canvas.get())
        own->setEnabled(false);
    else
        engine::Log::warning("TX_UICanvasManager: no Canvas on the HUD object; nothing to hide or show", &object());
    // The options panel and the two points panels keep their authored state here; the pause event,
    // the combo timer and a banked drift switch them later.
    setShown(gamePlayPanel, false);
    setShown(gameOverPanel, false);
    setShown(replayPanel, false);
}

void TX_UICanvasManager::onEnable() {
    settings_ = TX_Settings::Instance();
    // The handlers capture this, so they must not outlive the component; onDisable drops them. A
    // sixth event also needs a larger array in the header.
    subscriptions_ = {
        engine::EventSubscription(TX_GameplayManager::OnPlayerSpawned,
                                  [this](TX_PlayerManager* p) { GameplayManager_OnPlayerSpawned(p); }),
        engine::EventSubscription(TX_GameplayManager::OnRaceStarted, [this] { GameplayManager_OnRaceStarted(); }),
        engine::EventSubscription(TX_GameplayManager::OnRaceFinished,
                                  [this](TX_PlayerManager* p) { GameplayManager_OnRaceFinished(p); }),
        engine::EventSubscription(TX_GameplayManager::OnRacePaused,
                                  [this](bool state) { GameplayManager_OnRacePaused(state); }),
        engine::EventSubscription(TX_PlayerManager::OnDriftScoreAchieved,
                                  [this](TX_PlayerManager* p) { PlayerManager_OnScoreAchieved(p); }),
    };
}

// Ends the subscriptions so that no event reaches a disabled HUD. The stored scorer is kept, and
// the next onEnable subscribes afresh.
void TX_UICanvasManager::onDisable() {
    for (engine::EventSubscription& subscription : subscriptions_) subscription.reset();
}

// Null replaces an earlier scorer too, which stops the per-frame read-outs and leaves their last
// texts standing.
void TX_UICanvasManager::GameplayManager_OnPlayerSpawned(TX_PlayerManager* spawned) {
    // A car without a scorer leaves the per-frame read-out idle.
    player = spawned;
}

void TX_UICanvasManager::GameplayManager_OnRaceStarted() {
    if (engine::Canvas* own = canvas.get()) own->setEnabled(true);
    setShown(gamePlayPanel, true);
    // A finish leaves the result panel open, so a new start has to close it.
    setShown(gameOverPanel, false);
}

// The event's flag is used as it comes, so one handler both opens and closes the panel.
void TX_UICanvasManager::GameplayManager_OnRacePaused(bool state) { setShown(optionsPanel, state); }

void TX_UICanvasManager::PlayerManager_OnScoreAchieved(TX_PlayerManager* scorer) {
    if (scorer == nullptr) return;
    // The pop-up is activated before its animator is replayed, so the replay meets an active
    // object. Nothing here hides it again.
    if (engine::SceneObject* popUp = totalPointsPanel.get()) {
        popUp->setActive(true);
        if (auto* animation = popUp->getComponent<engine::UiAnimator>()) animation->replay();
    }
    // Written even without a pop-up, since the list may hold labels elsewhere.
    setTexts(totalPointsText, whole(scorer->SubTotalPoints()));
}

// Swaps the panels, writes the totals and only then starts the result animations. The stored
// scorer is not cleared, so onLateFrame goes on reading it after the finish.
void TX_UICanvasManager::GameplayManager_OnRaceFinished(TX_PlayerManager* finished) {
    setShown(gamePlayPanel, false);
    setShown(gameOverPanel, true);
    // Without a scorer the run scored nothing: the result panel reads zeros.
    if (finished == nullptr)
        engine::Log::warning("TX_UICanvasManager: the race finished without a drift scorer; the result reads 0",
                             &object());
    const float points = finished != nullptr ? finished->SubTotalPoints() : 0.0f;
    const float coins = finished != nullptr ? finished->SubTotalCoins() : 0.0f;
    const float metres = finished != nullptr ? finished->totalDriftDistance : 0.0f;
    // These texts must be in place before "GetNumber" is sent below, because the count widgets
    // read them. A run of 1250 points, 40 coins and 310 metres gives "1250", "40 $" and "310 M".
    setTexts(totalPointsText, whole(points));
    setTexts(totalAwardText, whole(coins) + " $");
    setTexts(totalDriftDistanceText, whole(metres) + " M");
    if (engine::SceneObject* results = gameOverPanel.get()) {
        // Slide the labels in first, then let the count widgets take the
        // numbers just written as their targets.
        results->broadcastMessage("Animate");
        results->broadcastMessage("GetNumber");
    }
}

// A present scorer is the only condition, so the read-outs are refreshed even while the canvas or
// the gameplay panel is hidden.
void TX_UICanvasManager::onLateFrame() {
    // Runs after every frame update, so it shows this frame's scoring.
    if (const TX_PlayerManager* scorer = player.get()) {
        showRunningValues(*scorer);
        showClock();
    }
}

void TX_UICanvasManager::showRunningValues(const TX_PlayerManager& scorer) {
    // A formatter may depend on nothing but the value it is given: it is not called again while
    // that value stays the same.
    shownPoints_.show(currentPoints.get(), scorer.currentDriftPoints, whole);
    shownCoins_.show(currentCoins.get(), scorer.totalDriftCoins, whole);  // banked coins only
    shownMultiplier_.show(currentMP.get(), scorer.currentMP,
                          [](int multiplier) { return engine::NumberFormat::integer(multiplier) + " X"; });
    // GetDiamond is handed over uncalled, so that the kept read decides when the store is really
    // asked.
    shownDiamonds_.show(totalDiamonds.get(), diamonds_.get(engine().preferences(), TX_API::GetDiamond),
                        [](int diamonds) { return engine::NumberFormat::integer(diamonds); });
    showComboTimer(scorer.totalDriftTime);
}

void TX_UICanvasManager::showComboTimer(float driftTimer) {
    if (settings_ == nullptr) return;  // the settings asset logged why
    const float driftTime = settings_->driftTime;
    // A zero build-up time scores at once: the bar is full as soon as the timer runs.
    const float fill = driftTime > 0.0f ? driftTimer / driftTime : (driftTimer > 0.0f ? 1.0f : 0.0f);
    if (engine::Slider* bar = comboSlider.get()) bar->setValue(engine::clamp01(fill));
    if (engine::SceneObject* panel = currentPointsPanel.get()) {
        // Strictly greater: at exactly driftTime the bar is full but the panel is still hidden.
        const bool scoring = driftTimer > driftTime;
        // Compared first, so setActive is called on a change and not on every frame.
        if (panel->activeSelf() != scoring) panel->setActive(scoring);
    }
}

// Asks for the race manager on each call instead of keeping a pointer. A missing one still goes
// through show(), so an old time does not stay on the label.
void TX_UICanvasManager::showClock() {
    const TX_GameplayManager* race = TX_GameplayManager::Instance();
    // No race manager: no clock to show (the clock reads -1 as "none").
    shownClock_.show(countDown.get(), race != nullptr ? race->currentTimer : -1.0f, engine::NumberFormat::clock);
}

// Like the two handlers below, it switches no panel itself; without a race manager the press is
// logged and has no other effect.
void TX_UICanvasManager::Restart() {
    if (TX_GameplayManager* race = TX_GameplayManager::Instance())
        race->Restart();
    else
        engine::Log::warning("TX_UICanvasManager: Restart pressed without a race manager", &object());
}

void TX_UICanvasManager::Replay() {
    if (TX_GameplayManager* race = TX_GameplayManager::Instance())
        race->Replay();
    else
        engine::Log::warning("TX_UICanvasManager: Replay pressed without a race manager", &object());
}

void TX_UICanvasManager::Quit() {
    if (TX_GameplayManager* race = TX_GameplayManager::Instance())
        race->Quit();
    else
        engine::Log::warning("TX_UICanvasManager: Quit pressed without a race manager", &object());
}

// canvas and player are left out because onCreate and the spawn event fill them.
void TX_UICanvasManager::describe(engine::TypeBuilder<TX_UICanvasManager>& type) {
    type.field("gamePlayPanel", &TX_UICanvasManager::gamePlayPanel)
        .field("gameOverPanel", &TX_UICanvasManager::gameOverPanel)
        .field("replayPanel", &TX_UICanvasManager::replayPanel)
        .field("optionsPanel", &TX_UICanvasManager::optionsPanel)
        .field("currentPointsPanel", &TX_UICanvasManager::currentPointsPanel)
        .field("totalPointsPanel", &TX_UICanvasManager::totalPointsPanel)
        .field("currentPoints", &TX_UICanvasManager::currentPoints)
        .field("currentCoins", &TX_UICanvasManager::currentCoins)
        .field("currentMP", &TX_UICanvasManager::currentMP)
        .field("totalDiamonds", &TX_UICanvasManager::totalDiamonds)
        .field("totalPointsText", &TX_UICanvasManager::totalPointsText)
        .field("totalAwardText", &TX_UICanvasManager::totalAwardText)
        .field("totalDriftDistanceText", &TX_UICanvasManager::totalDriftDistanceText)
        .field("comboSlider", &TX_UICanvasManager::comboSlider)
        .field("countDown", &TX_UICanvasManager::countDown);
}
