#pragma once
// An on/off switch. A pointer click flips it while interactable. Every change
// of isOn notifies: the run-time onValueChanged event with the new state, then
// the actions configured in scene data (onValueChangedActions). Setting the
// state it already has notifies nobody.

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

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) setIsOn(!isOn_);
    }

    static void describe(TypeBuilder<Toggle>& type) {
        type.field("interactable", &Toggle::interactable)
            .field("colors", &Toggle::colors)
            .field("isOn", &Toggle::isOn_)
            .field("onValueChanged", &Toggle::onValueChangedActions);
    }

private:
    bool isOn_ = false;
};

}  // namespace engine
