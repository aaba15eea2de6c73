#pragma once
// The start lights in words: "3", "2", "1" during the race manager's
// count-down and "GO" for a moment once the race starts, then nothing. It
// only reads the race: the wait starts when the car is spawned and lasts the
// manager's countDown seconds (read every frame, so a skipped intro that sets
// it to 0 shows no numbers), and OnRaceStarted ends it. The label lives on a
// canvas of its own, since the race HUD's canvas stays hidden until the start.
//
// Times are game seconds, so a pause freezes the count as it freezes the race.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneObject.h"

#include <array>
#include <string>

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class TX_PlayerManager;

class RaceStartCountdown : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // the big centred number
    float goSeconds = 1.0f;           // how long "GO" stays after the start

    // The text for secondsLeft of count-down: the whole seconds left rounded
    // up, shown only for the last three ("" above 3 s and at 0 or below).
    static std::string numberFor(float secondsLeft);

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<RaceStartCountdown>& type);

private:
    enum class Phase { Idle, Counting, Go };
    void show(const std::string& text);

    std::array<engine::EventSubscription, 2> subscriptions_;
    Phase phase_ = Phase::Idle;
    float phaseSeconds_ = 0.0f;  // game seconds since the phase began
};
