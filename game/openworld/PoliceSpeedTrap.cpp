/*
 * Runs a post's cycle from parking its cars to sending them out and arming again. The start
 * records every car's pose and hides it; a speeding entry reported by the detector then activates
 * the cars and passes those poses on, so that each controller knows where to return. The pose
 * lists share their index with the car slots. Both public resets end in the same private step,
 * which repairs the cars that are out before it arms the post.
 */
#include "game/openworld/PoliceSpeedTrap.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/NumberFormat.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceAIController.h"
#include "vehicle/VehicleController.h"

#include <string>

namespace {

// Booleans in log lines read as the runtime prints them.
std::string trueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void PoliceSpeedTrap::onStart() {
    engine::Log::info("Полицейский пост '" + object().name() + "' инициализирован", &object());
    // Sized for every slot, empty ones included, so indexes stay aligned: with three slots and the
    // second empty, the third car's pose is still at index 2.
    originalPositions.assign(policeCars.size(), engine::Vec3(0.0f));
    originalRotations.assign(policeCars.size(), engine::identityRotation());
    for (std::size_t i = 0; i < policeCars.size(); ++i) {
        PoliceAIController* car = policeCars[i].get();
        if (car == nullptr) continue;
        originalPositions[i] = car->transform().position();
        originalRotations[i] = car->transform().rotation();
        car->object().setActive(false);
        engine::Log::info("Полицейская машина " + std::to_string(i) + " настроена", &object());
    }
}

void PoliceSpeedTrap::PlayerEnteredTrigger(PlayerSpeedDetector* playerDetector) {
    engine::Log::info("=== ОБРАБОТКА ТРИГГЕРА ПОСТОМ ===", &object());
    engine::Log::info("Пост: " + object().name(), &object());
    engine::Log::info("Активен: " + trueOrFalse(isActive), &object());
    // A disarmed post ignores entries, so driving through again during a pursuit does not restart
    // it.
    if (!isActive) {
        engine::Log::info("❌ Пост неактивен - выход", &object());
        return;
    }
    if (playerDetector == nullptr) {
        engine::Log::error("❌ PlayerSpeedDetector is null!", &object());
        return;
    }
    const float speed = playerDetector->currentSpeedKMH;
    engine::Log::info("📊 Скорость игрока: " + engine::NumberFormat::fixed(speed, 1) + " км/ч", &object());
    engine::Log::info("🎯 Лимит скорости: " + engine::NumberFormat::general(speedLimit) + " км/ч", &object());
    // The raw speed is compared, not the one-decimal text in the log: with a limit of 60, 59.96
    // passes and 60 starts the pursuit.
    if (speed >= speedLimit) {
        engine::Log::info("🚨 ПРЕВЫШЕНИЕ СКОРОСТИ! Начало преследования!", &object());
        StartPursuit();
        isActive = false;
    } else {
        engine::Log::info("✅ Скорость в пределах нормы", &object());
    }
    engine::Log::info("=== КОНЕЦ ОБРАБОТКИ ===\n", &object());
}

void PoliceSpeedTrap::StartPursuit() {
    engine::Log::info("🚓 Активация " + std::to_string(policeCars.size()) + " полицейских машин", &object());
    for (std::size_t i = 0; i < policeCars.size(); ++i) {
        PoliceAIController* car = policeCars[i].get();
        if (car == nullptr) {
            engine::Log::error("❌ Полицейская машина " + std::to_string(i) + " не назначена!", &object());
            continue;
        }
        // The car is activated before it is told to chase. Its StartPursuit looks for the player
        // itself when it holds none, so the chase does not depend on the controller's own start
        // having run.
        car->object().setActive(true);
        // A pose list shorter than the slots (the slots were changed after the
        // start) hands the car its current pose rather than reading past the end.
        const bool recorded = i < originalPositions.size() && i < originalRotations.size();
        // The pose is only stored for the return after an escape; this call does not move the car.
        // A car still out when its post fires again gets the same parking pose and, given a player
        // to chase, starts over with its arrest timer at zero.
        car->StartPursuit(recorded ? originalPositions[i] : car->transform().position(),
                          recorded ? originalRotations[i] : car->transform().rotation());
        engine::Log::info("✅ Полицейская машина " + std::to_string(i) + " активирована", &object());
    }
}

void PoliceSpeedTrap::RepairPoliceCars() {
    engine::Log::info("🔧 Восстановление здоровья полицейских автомобилей...", &object());
    for (std::size_t i = 0; i < policeCars.size(); ++i) {
        const PoliceAIController* car = policeCars[i].get();
        if (car == nullptr || !car->object().activeInHierarchy()) continue;  // hidden cars wait as they are
        const std::string slot = std::to_string(i);
        // The controller on the car's own object wins; the children are searched only when it has
        // none, so one controller at most is repaired per car.
        if (auto* own = car->object().getComponent<vehicle::VehicleController>()) {
            own->repair();
            engine::Log::info("✅ Полицейская машина " + slot + " отремонтирована (VehicleController)", &object());
        } else if (auto* below = car->object().getComponentInChildren<vehicle::VehicleController>()) {
            below->repair();
            engine::Log::info("✅ Полицейская машина " + slot + " отремонтирована (VehicleController в дочерних)",
                              &object());
        } else {
            engine::Log::warning("⚠️ Не найден VehicleController на полицейской машине " + slot, &object());
        }
    }
}

void PoliceSpeedTrap::ResetTrap() { rearm("🔄 Полицейский пост сброшен"); }

void PoliceSpeedTrap::OnPoliceReturned() { rearm("🔄 Полицейский пост сброшен и готов к работе"); }

void PoliceSpeedTrap::rearm(const char* logLine) {
    RepairPoliceCars();
    // Speed is tested on entry only, so a player already inside the zone when the post is armed is
    // not judged until the next entry.
    isActive = true;
    engine::Log::info(logLine, &object());
}

void PoliceSpeedTrap::describe(engine::TypeBuilder<PoliceSpeedTrap>& type) {
    type.field("speedLimit", &PoliceSpeedTrap::speedLimit)
        .field("policeCars", &PoliceSpeedTrap::policeCars)
        .field("isActive", &PoliceSpeedTrap::isActive);
}
