#pragma once
// Clicks the button on its own object when the named input button goes down
// ("Submit": Enter on a keyboard, the confirm button of a pad). The click runs
// the button's listeners directly, whether or not the button is interactable.

#include "engine/Component.h"

#include <string>

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIKeyEnter : public engine::Component {
public:
    std::string inputName = "Submit";
    engine::Ref<engine::Button> button;  // on the same object, taken at start

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_UIKeyEnter>& type);
};
