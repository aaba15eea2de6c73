#pragma once
// The options toggle for skipping the gameplay intro flight. It shows the
// stored "SkipIntro" switch when enabled and stores the toggle's state when
// clicked (OnClick, bound to the toggle). Stored as 1 / 0 through the vehicle
// package's boolean preference form; the race start reads it.

#include "engine/Component.h"

namespace engine {
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UISkipIntro : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;  // on the same object, taken at creation

    void OnClick();

    void onCreate() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_UISkipIntro>& type);
};
