#pragma once
// An on/off switch. A pointer click flips it while interactable. Every change
// of isOn notifies: the run-time onValueChanged event with the new state, then
// the actions configured in scene data (onValueChangedActions). Setting the
// state it already has notifies nobody.
//
// A click first runs the configured onClick actions, with the state from
// before the click, and then flips the switch; a radio entry (clickTurnsOn)
// is left on instead, so only choosing another entry switches it off. Radio
// groups are wired to the click actions: a handler that switches the group's
// toggles is not called again by those switches, as it would be from the
// value-change actions.

#include "engine/Event.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    std::vector<UiAction> onValueChangedActions;  // configured in scene data
    std::vector<UiAction> onClickActions;         // configured in scene data
    bool clickTurnsOn = false;  // a radio entry: a click leaves it on

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    // The click actions, then the flip; regardless of interactable (scenario steps).
    void click();

    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) click();
    }

    static void describe(TypeBuilder<Toggle>& type) {
        type.field("interactable", &Toggle::interactable)
            .field("colors", &Toggle::colors)
            .field("isOn", &Toggle::isOn_)
            .field("onValueChanged", &Toggle::onValueChangedActions)
            .field("onClick", &Toggle::onClickActions)
            .field("clickTurnsOn", &Toggle::clickTurnsOn);
    }

private:
    bool isOn_ = false;
};

}  // namespace engine
