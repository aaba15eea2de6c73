#pragma once
// A control that is clicked. Its click listeners are the actions configured in
// scene data (onClick, see UiAction) followed by those added at run time.
// A pointer click runs them while the button is interactable; click() runs
// them regardless (keyboard confirmation, scenario steps).

#include "engine/Event.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <functional>
#include <vector>

namespace engine {

class Button : public Selectable {
public:
    using ListenerToken = Event<>::Token;

    std::vector<UiAction> onClick;  // configured in scene data

    // Run-time listeners; removing one never touches the configured actions.
    ListenerToken addListener(std::function<void()> listener) { return runtimeListeners_.subscribe(std::move(listener)); }
    void removeListener(ListenerToken token) { runtimeListeners_.unsubscribe(token); }
    void removeAllListeners() { runtimeListeners_.clear(); }
    std::size_t listenerCount() const { return runtimeListeners_.subscriberCount(); }

    // Runs every click listener now: configured first, then run-time ones.
    void click();

    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) click();
    }

    static void describe(TypeBuilder<Button>& type) {
        type.field("interactable", &Button::interactable)
            .field("colors", &Button::colors)
            .field("onClick", &Button::onClick);
    }

private:
    Event<> runtimeListeners_;
};

}  // namespace engine
