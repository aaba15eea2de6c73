/*
 * Polls a named input each frame and passes a press on to the button looked up once at start.
 */
#include "game/options/TX_UIKeyEnter.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"

void TX_UIKeyEnter::onStart() {
    button = object().getComponent<engine::Button>();
    if (!button) engine::Log::warning("TX_UIKeyEnter: no Button on this object; the key clicks nothing", &object());
}

void TX_UIKeyEnter::onFrame() {
    if (!engine().input().buttonDown(inputName)) return;
    // Without a button the press is dropped silently, as the warning was given at start.
    if (engine::Button* target = button.get()) target->click();
}

void TX_UIKeyEnter::describe(engine::TypeBuilder<TX_UIKeyEnter>& type) {
    type.field("inputName", &TX_UIKeyEnter::inputName);
}
