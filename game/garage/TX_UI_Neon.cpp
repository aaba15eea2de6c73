/*
 * Supplies the neon-specific steps of an add-on shop button: testing ownership, paying and showing
 * the choice. Each step looks up the neon manager again instead of keeping a pointer, so it acts
 * on the car found at that moment. Ownership and payment build the same preference key from the
 * car's root name and the colour suffix.
 */
#include "game/garage/TX_UI_Neon.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"

#include <optional>

TX_VehicleUpgrade_NeonManager* TX_UI_Neon::manager() const {
    return engine().findComponent<TX_VehicleUpgrade_NeonManager>();
}

void TX_UI_Neon::onEnable() {
    // The suffix is taken over before the purchase check because refreshPurchased() builds its
    // preference key from it.
    if (const TX_VehicleUpgrade_NeonManager* car = manager())
        if (std::optional<std::string> suffix = car->colorSuffix(index)) key = std::move(*suffix);
    CheckPurchase();
}

void TX_UI_Neon::refreshPurchased() {
    const TX_VehicleUpgrade_NeonManager* car = manager();
    // The "no neon" choice counts as purchased even when no car is found.
    purchased = index == PreferenceKeys::NoneSelected ||
                (car != nullptr &&
                 engine().preferences().hasKey(PreferenceKeys::ownedNeon(car->object().transform().root()->name(), key)));
}

void TX_UI_Neon::select() {
    if (TX_VehicleUpgrade_NeonManager* car = manager()) car->Upgrade(index);
}

bool TX_UI_Neon::pay() {
    const TX_VehicleUpgrade_NeonManager* car = manager();
    if (car == nullptr || !car->isChoice(index)) {
        engine::Log::warning("No car on show has neon " + std::to_string(index) + "; nothing is bought", &object());
        return false;
    }
    return TX_API::Purchase(PreferenceKeys::ownedNeon(car->object().transform().root()->name(), key),
                            TX_API::Currency::Coins, price);
}

void TX_UI_Neon::describe(engine::TypeBuilder<TX_UI_Neon>& type) {
    type.field("key", &TX_UI_Neon::key);
    describeShop(type);
}
