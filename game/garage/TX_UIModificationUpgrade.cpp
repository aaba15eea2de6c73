/*
 * Sells one level of an engine, handling or brake upgrade. onLateFrame reads the level on
 * applier's car to set fullyUpgraded and the price tag, and OnClick uses that flag as a first
 * gate. BuyUpgrade then tests coins and level afresh and lets TX_ModHandler raise the level within
 * the purchase.
 */
#include "game/garage/TX_UIModificationUpgrade.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/garage/PriceTag.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ModHandler.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"

void TX_UIModificationUpgrade::onCreate() { priceImage = PriceTag::badgeOf(priceLabel.get()); }

// Covers a button enabled after the car; a car enabled later puts itself here from
// TX_ModApplier::onEnable.
void TX_UIModificationUpgrade::onEnable() { applier = engine().findComponent<TX_ModApplier>(); }

// Searches the car directly because TX_ModApplier::upgradeManager() fills a cache and cannot be
// called on a const applier. The -1 counts as not fully upgraded in onLateFrame, so the tag shows
// the price, yet BuyUpgrade refuses it.
int TX_UIModificationUpgrade::levelOn(const TX_ModApplier* car) const {
    const auto* upgrades =
        car != nullptr ? car->object().getComponentInChildren<TX_VehicleUpgrade_UpgradeManager>() : nullptr;
    if (upgrades == nullptr) return -1;
    switch (upgradeClass) {
        case UpgradeClass::Speed: return upgrades->engineLevel;
        case UpgradeClass::Handling: return upgrades->handlingLevel;
        case UpgradeClass::Brake: return upgrades->brakeLevel;
    }
    return -1;
}

void TX_UIModificationUpgrade::OnClick() {
    if (TX_API::GetCurrency() >= upgradePrice && !fullyUpgraded) BuyUpgrade();
}

void TX_UIModificationUpgrade::BuyUpgrade() {
    const int coins = TX_API::GetCurrency();
    // The same search as in TX_ModHandler::shownCarManager, so the level tested belongs to the car
    // that will be upgraded, whatever applier holds.
    const TX_ModApplier* shown = engine().findComponent<TX_ModApplier>();
    TX_ModHandler* handler = engine().findComponent<TX_ModHandler>();
    if (coins < upgradePrice || handler == nullptr) return;
    const int level = levelOn(shown);
    // Stops before any coins are taken when no manager could receive the level or the class is
    // already at its maximum.
    if (level < 0 || level >= PreferenceKeys::MaxUpgradeLevel) return;
    // The level is raised inside the callback, not after the call, so that payment and upgrade
    // belong to one purchase.
    TX_API::Purchase("an upgrade level", TX_API::Currency::Coins, upgradePrice, [this, handler] {
        switch (upgradeClass) {
            case UpgradeClass::Speed: handler->UpgradeSpeed(); break;
            case UpgradeClass::Handling: handler->UpgradeHandling(); break;
            case UpgradeClass::Brake: handler->UpgradeBrake(); break;
        }
    });
}

void TX_UIModificationUpgrade::onLateFrame() {
    fullyUpgraded = levelOn(applier.get()) >= PreferenceKeys::MaxUpgradeLevel;
    PriceTag::show(priceLabel.get(), priceImage.get(), !fullyUpgraded,
                   fullyUpgraded ? std::string("UPGRADED") : std::to_string(upgradePrice));
}

void TX_UIModificationUpgrade::describe(engine::TypeBuilder<TX_UIModificationUpgrade>& type) {
    type.field("upgradeClass", &TX_UIModificationUpgrade::upgradeClass)
        .field("upgradePrice", &TX_UIModificationUpgrade::upgradePrice)
        .range(0, 1e9)
        .field("priceLabel", &TX_UIModificationUpgrade::priceLabel);
}
