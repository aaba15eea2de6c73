/*
 * Puts a message into one of three authored panels and hides them again after a delay. ShowInfo
 * picks the panel and its text by type, fills them in and starts closeAfterDelay as a sequence,
 * which waits and then ends in hideAllPanels. Callers reach the component through Instance, which
 * remembers the last lookup. A panel or text that is not set is logged and skipped, so the rest of
 * the request still runs.
 */
#include "game/core/TX_InfoDisplayer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace {

// Seconds of game time from a request to the closing of every panel.
constexpr float kCloseDelaySeconds = 3.0f;

}  // namespace

TX_InfoDisplayer* TX_InfoDisplayer::Instance() {
    // The cache may hold another engine's copy while a nested engine is current.
    const engine::Engine* engine = engine::Engine::current();
    // With no current engine the last check fails for a live component too, so the cache is then
    // overwritten with null instead of handing out another engine's copy.
    if (TX_InfoDisplayer* cached = _instance.get();
        cached != nullptr && !cached->isDestroyed() && &cached->engine() == engine)
        return cached;
    _instance = engine != nullptr ? engine->findComponent<TX_InfoDisplayer>() : nullptr;
    return _instance.get();
}

void TX_InfoDisplayer::ShowInfo(const std::string& /*title*/, const std::string& description, InfoType type) {
    engine::ObjectRef panel;
    engine::Ref<engine::Text> descText;
    switch (type) {
    case InfoType::NotEnoughMoney: panel = notEnoughMoney; descText = notEnoughMoneyDescText; break;
    case InfoType::Rewarded: panel = reward; descText = rewardDescText; break;
    case InfoType::Info: panel = info; descText = infoDescText; break;
    // An integer cast to InfoType can land here. Returning now also skips the closing sequence, so
    // panels already open keep their own timing.
    default:
        engine::Log::warning("TX_InfoDisplayer: pop-up type " + std::to_string(static_cast<int>(type)) +
                                 " is not a known type; nothing is shown",
                             &object());
        return;
    }

    if (engine::SceneObject* shown = panel.get()) {
        shown->setActive(true);
    } else {
        engine::Log::warning("TX_InfoDisplayer: the panel for pop-up type " + std::to_string(static_cast<int>(type)) +
                                 " is not set; it is not shown",
                             &object());
    }
    // Checked apart from the panel: with only the text missing, the panel still opens and keeps
    // its previous wording.
    if (engine::Text* text = descText.get()) {
        text->text = description;
    } else {
        engine::Log::warning("TX_InfoDisplayer: the message text for pop-up type " +
                                 std::to_string(static_cast<int>(type)) + " is not set; the message is not written",
                             &object());
    }
    // Earlier sequences are not stopped. Requests at 0 s and 2 s close at 3 s and 5 s, so the
    // second pop-up is hidden after 1 s.
    startSequence(closeAfterDelay());
}

void TX_InfoDisplayer::CloseInfo() {
    if (engine::SceneObject* panel = notEnoughMoney.get()) {
        panel->setActive(false);
    } else {
        engine::Log::warning("TX_InfoDisplayer: the not-enough-money panel is not set; nothing to close", &object());
    }
}

engine::Sequence TX_InfoDisplayer::closeAfterDelay() {
    co_await engine::WaitSeconds{kCloseDelaySeconds};
    hideAllPanels();
}

void TX_InfoDisplayer::hideAllPanels() {
    // A panel that is not set was reported when it was asked for.
    for (const engine::ObjectRef& panel : {notEnoughMoney, reward, info})
        if (engine::SceneObject* shown = panel.get()) shown->setActive(false);
}

void TX_InfoDisplayer::describe(engine::TypeBuilder<TX_InfoDisplayer>& type) {
    type.field("notEnoughMoney", &TX_InfoDisplayer::notEnoughMoney)
        .field("reward", &TX_InfoDisplayer::reward)
        .field("info", &TX_InfoDisplayer::info)
        .field("notEnoughMoneyDescText", &TX_InfoDisplayer::notEnoughMoneyDescText)
        .field("rewardDescText", &TX_InfoDisplayer::rewardDescText)
        .field("infoDescText", &TX_InfoDisplayer::infoDescText);
}
