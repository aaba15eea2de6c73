/*
 * Refreshes the HUD's speed and gear labels from the race manager's current player car.
 * onLateFrame() looks the car up again on every call, then hands each number to a ValueText member
 * together with the function that formats it.
 */
#include "game/core/RaceSpeedometer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/TX_GameplayManager.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

std::string RaceSpeedometer::speedLabel(float kilometresPerHour) {
    // Clamping comes before rounding, so -3 reads 0, while 86.5 rounds away from zero to 87.
    const int whole = static_cast<int>(std::lround(std::max(kilometresPerHour, 0.0f)));
    return engine::NumberFormat::integer(whole) + " km/h";
}

std::string RaceSpeedometer::gearLabel(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

void RaceSpeedometer::onLateFrame() {
    const TX_GameplayManager* race = TX_GameplayManager::Instance();
    const vehicle::VehicleController* car = race != nullptr ? race->currentPlayerCar.get() : nullptr;
    if (car == nullptr) {
        // Nothing to read yet: blank labels rather than a stale or made-up value.
        for (const engine::Ref<engine::Text>& label : {speedText, gearText})
            if (engine::Text* shown = label.get()) shown->text.clear();
        // The read-outs return to their initial state along with the blanked labels, so the next
        // car starts afresh.
        shownSpeed_ = {};
        shownGear_ = {};
        return;
    }
    // NaN and infinity have no whole-number value for lround to return, so they read as 0.
    const float speed = std::isfinite(car->speed()) ? car->speed() : 0.0f;
    shownSpeed_.show(speedText.get(), static_cast<int>(std::lround(std::max(speed, 0.0f))),
                     [](int kmh) { return speedLabel(static_cast<float>(kmh)); });
    shownGear_.show(gearText.get(), car->gear(), gearLabel);
}

void RaceSpeedometer::describe(engine::TypeBuilder<RaceSpeedometer>& type) {
    type.field("speedText", &RaceSpeedometer::speedText).field("gearText", &RaceSpeedometer::gearText);
}
