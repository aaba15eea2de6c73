/*
 * Filters trigger events by the tag of the collider's object and turns accepted ones into a pair
 * of opposite button states. Entering only logs; each stay sets the inside state again, and an
 * exit sets the outside state. No count of objects inside is kept.
 */
#include "game/openworld/PlayerTrigger.h"

#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

bool PlayerTrigger::CanReactToObject(const engine::SceneObject& candidate) const {
    return candidate.compareTag("Player") || (reactToNonPlayerTag && candidate.compareTag(customTag));
}

void PlayerTrigger::onTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& entered = other.object();
    if (!CanReactToObject(entered)) return;
    // The buttons wait for the first stay: entering alone changes nothing.
    engine::Log::info("Объект вошел в триггер: " + entered.name() + " (Тег: " + entered.tag() + ")", &object());
}

void PlayerTrigger::onTriggerStay(engine::Collider& other) {
    if (CanReactToObject(other.object())) showButtons(true);
}

void PlayerTrigger::onTriggerExit(engine::Collider& other) {
    const engine::SceneObject& left = other.object();
    if (!CanReactToObject(left)) return;
    engine::Log::info("Объект вышел из триггера: " + left.name() + " (Тег: " + left.tag() + ")", &object());
    // With two accepted objects inside, one leaving flips the buttons until the next stay event of
    // the other flips them back.
    showButtons(false);
}

void PlayerTrigger::showButtons(bool inside) {
    // Each button is checked separately, so one left empty does not stop the other from switching.
    if (engine::SceneObject* mission = MissionButton.get()) mission->setActive(inside);
    if (engine::SceneObject* fail = FailButton.get()) fail->setActive(!inside);
}

void PlayerTrigger::describe(engine::TypeBuilder<PlayerTrigger>& type) {
    type.field("MissionButton", &PlayerTrigger::MissionButton)
        .field("FailButton", &PlayerTrigger::FailButton)
        .field("reactToNonPlayerTag", &PlayerTrigger::reactToNonPlayerTag)
        .field("customTag", &PlayerTrigger::customTag);
}
