#pragma once
// The goal of one mission: the trigger collider on this object, somewhere
// across the city, to be reached in the lent mission car within timeLimit
// seconds of game time. The mission button lends the car
// (CarMemoryManager.SpawnMissionCar) and then calls Begin(), which starts the
// clock on the mission HUD. Reaching the zone in that car pays the reward
// through the scene's ScorchMoneyAdd and hands the player's own car back;
// the clock running out hands it back unpaid. A mission car that goes by
// other means (the give-up button returns the player's car) ends the mission
// unpaid as well. One mission runs at a time: the zones' offers are hidden
// meanwhile, and every goal shares the one HUD panel.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <string>

namespace engine {
class Collider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
}

class ScorchMoneyAdd;

class MissionGoal : public engine::Component {
public:
    std::string missionId;       // the row of the mission table this goal ends
    std::string title;           // what the HUD says the mission is
    float timeLimit = 60.0f;     // seconds of game time
    int reward = 1000;           // coins
    engine::Ref<ScorchMoneyAdd> rewards;
    engine::ObjectRef missionPanel;   // shown while the mission runs
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timerText;
    engine::ObjectRef missionOffers;  // the zones' mission buttons, hidden while it runs

    // ---- State -------------------------------------------------------------
    engine::Ref<vehicle::VehicleController> missionCar;  // set while running
    float timeLeft = 0.0f;       // seconds of game time

    bool IsRunning() const;
    // Starts the clock on the mission car now out; nothing (and a warning)
    // when no mission car is out.
    void Begin();
    // "1:05": minutes and seconds left, rounded up to the whole second.
    static std::string ClockText(float secondsLeft);

    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<MissionGoal>& type);

private:
    void end();
    void showClock();
};
