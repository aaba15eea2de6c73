/*
 * Runs the clock of one mission and settles its outcome. missionCar doubles as the running flag:
 * Begin sets it from CarMemoryManager, end() clears it, and onFrame and onTriggerEnter do nothing
 * while it is empty. The clock running out and the car reaching the trigger both call end() before
 * they ask CarMemoryManager for the player's own car.
 */
#include "game/openworld/MissionGoal.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/ScorchMoneyAdd.h"
#include "vehicle/VehicleController.h"

#include <cmath>
#include <cstdio>

std::string MissionGoal::ClockText(float secondsLeft) {
    // Rounding up keeps 0:00 off the clock while time remains: 64.2 becomes 65 and reads 1:05, 0.3
    // reads 0:01. Zero and negative times read 0:00.
    const int whole = secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

bool MissionGoal::IsRunning() const { return static_cast<bool>(missionCar); }

void MissionGoal::Begin() {
    CarMemoryManager* cars = CarMemoryManager::Instance();
    if (cars == nullptr || !cars->IsMissionRunning()) {
        engine::Log::warning("⚠️ Миссия " + missionId + " не началась: машина миссии не выдана", &object());
        return;
    }
    missionCar = cars->CurrentPlayerCar();
    // Calling Begin again while the mission car is still out starts the full time over.
    timeLeft = timeLimit;
    if (engine::Text* label = titleText.get()) label->text = title;
    if (engine::SceneObject* panel = missionPanel.get()) panel->setActive(true);
    if (engine::SceneObject* offers = missionOffers.get()) offers->setActive(false);
    // Written at once, so the panel does not open with the text of an earlier mission.
    showClock();
    engine::Log::info("🚚 Миссия " + missionId + " началась: " + ClockText(timeLimit), &object());
}

void MissionGoal::onFrame() {
    if (!IsRunning()) return;
    CarMemoryManager* cars = CarMemoryManager::Instance();
    if (cars == nullptr || cars->CurrentPlayerCar() != missionCar.get()) {
        // The car went another way (the give-up button): nothing is paid.
        engine::Log::info("❌ Миссия " + missionId + " прервана", &object());
        end();
        return;
    }
    timeLeft -= engine().time().deltaTime();
    showClock();
    // Exactly 0 seconds left already counts as run out.
    if (timeLeft > 0.0f) return;
    engine::Log::info("⏰ Миссия " + missionId + " провалена: время вышло", &object());
    end();
    cars->CompleteMissionAndReturnToPlayerCar();
}

void MissionGoal::onTriggerEnter(engine::Collider& other) {
    const vehicle::VehicleController* car = missionCar.get();
    // The collider may sit on a child object of the car, so its controller is looked up through
    // the parents and compared with the lent car; other cars crossing the zone change nothing.
    if (car == nullptr || other.object().getComponentInParent<vehicle::VehicleController>() != car) return;
    engine::Log::info("🏁 Миссия " + missionId + " выполнена", &object());
    // Ending before paying clears missionCar, so a second collider of the same car entering the
    // zone stops at the check above and the reward is not paid twice.
    end();
    if (ScorchMoneyAdd* pay = rewards.get()) pay->AddMoneyWithAmount(reward);
    else engine::Log::error("MissionGoal " + missionId + " has no ScorchMoneyAdd; the reward is not paid", &object());
    // Reached with or without a ScorchMoneyAdd: a goal that cannot pay still hands the car back.
    if (CarMemoryManager* cars = CarMemoryManager::Instance()) cars->CompleteMissionAndReturnToPlayerCar();
}

void MissionGoal::end() {
    missionCar = nullptr;
    timeLeft = 0.0f;
    if (engine::SceneObject* panel = missionPanel.get()) panel->setActive(false);
    if (engine::SceneObject* offers = missionOffers.get()) offers->setActive(true);
}

void MissionGoal::showClock() {
    if (engine::Text* clock = timerText.get()) clock->text = ClockText(timeLeft);
}

void MissionGoal::describe(engine::TypeBuilder<MissionGoal>& type) {
    type.field("missionId", &MissionGoal::missionId)
        .field("title", &MissionGoal::title)
        .field("timeLimit", &MissionGoal::timeLimit)
        .range(0, 3600)
        .field("reward", &MissionGoal::reward)
        .range(-1000000, 1000000)
        .field("rewards", &MissionGoal::rewards)
        .field("missionPanel", &MissionGoal::missionPanel)
        .field("titleText", &MissionGoal::titleText)
        .field("timerText", &MissionGoal::timerText)
        .field("missionOffers", &MissionGoal::missionOffers);
}
