#pragma once
// Fades a canvas group in from transparent to opaque each time the component
// is enabled: for one second of game time the alpha closes 5 x frame time of
// the remaining gap per frame, then it is set fully opaque. It runs on game
// time, so at time scale 0 the group stays transparent until time runs again;
// disabling the component stops the fade where it is.

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIFade : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kApproachPerSecond = 5.0f;

    engine::Ref<engine::CanvasGroup> canvasGroup;  // scene data

    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_UIFade>& type);

private:
    engine::Sequence fadeIn();
};
