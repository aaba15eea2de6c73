#pragma once
// Makes a result number count up from 0: GetNumber() (sent as a named
// message by the HUD at the finish) takes the text's number as the target and
// shows 0; once counting is requested (Count(), or actNow set by a slide-in
// label) the shown number climbs by up to 15000 per second of real time, so it
// also counts while the game is paused. Landing on the target ends the
// widget and switches it off.
//
// Life: idle -> counting (actNow) -> ended (disabled). A later GetNumber()
// takes a new target but neither resets the shown number nor revives an
// ended widget.
#include "engine/Component.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_CountAnimation : public engine::Component {
public:
    // Count-up speed, in units of the number per second of real time.
    static constexpr float kUnitsPerSecond = 15000.0f;

    engine::Ref<engine::Text> text;  // on the same object, found at creation
    float originalValue = 0.0f;      // the number counted to
    float targetValue = 0.0f;        // the number shown now
    bool actNow = false;             // counting requested
    bool endedAnimation = false;     // counting finished

    TX_CountAnimation();

    // A text that holds no number cannot be counted: it is left as it is and
    // the widget ends at once, so nothing waits on it.
    void GetNumber();
    void Count() { actNow = true; }

    void onCreate() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_CountAnimation>& type);

private:
    // Shows the target and ends the widget and the slide-in label that carries it.
    void finish();
};
