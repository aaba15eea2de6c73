/*
 * Sells one catalogue wheel from a garage button and, once it is owned, fits it. Ownership is
 * never cached here: onFrame() and OnClick() ask the preference store again, so a purchase shows
 * on the tag without any notification. A negative wheelPrice() is the shared sign that the button
 * has nothing to sell, and the frame, click and buy paths stop on it before they build a
 * preference key or reach TX_ModHandler.
 */
#include "game/garage/TX_UIModificationWheel.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/garage/PriceTag.h"
#include "game/garage/TX_ModHandler.h"

// The catalogue is fetched on each call, so -1 also comes back while no catalogue instance exists.
// With 3 wheels, indexes 0 to 2 give a price, while -1 and 3 give -1.
int TX_UIModificationWheel::wheelPrice() const {
    const TX_SelectableWheels* catalogue = TX_SelectableWheels::Instance();
    if (catalogue == nullptr || wheelIndex < 0 || wheelIndex >= static_cast<int>(catalogue->wheels.size())) return -1;
    return catalogue->wheels[static_cast<std::size_t>(wheelIndex)].price;
}

bool TX_UIModificationWheel::owned() const {
    return engine().preferences().hasKey(PreferenceKeys::ownedWheel(wheelIndex));
}

void TX_UIModificationWheel::onStart() {
    button = object().getComponent<engine::Button>();
    priceLabel = PriceTag::labelOf(object());
    priceImage = PriceTag::badgeOf(priceLabel.get());
    if (wheelPrice() < 0) {
        engine::Log::warning("Wheel " + std::to_string(wheelIndex) + " is not in the wheel catalogue; its button " +
                                 "sells nothing",
                             &object());
        // Runs once at start; nothing in this class makes the button interactable again.
        if (engine::Button* control = button.get()) control->interactable = false;
        PriceTag::show(priceLabel.get(), priceImage.get(), false, "");
    }
}

void TX_UIModificationWheel::onFrame() {
    const int price = wheelPrice();
    if (price < 0) return;
    // A free wheel is bought for 0 coins as soon as a frame finds it unowned. owned() is read
    // again afterwards, so the tag can change in the same frame.
    if (price == 0 && !owned()) TX_API::Purchase(PreferenceKeys::ownedWheel(wheelIndex), TX_API::Currency::Coins, 0);
    const bool isOwned = owned();
    PriceTag::show(priceLabel.get(), priceImage.get(), !isOwned,
                   isOwned ? std::string("UNLOCKED") : std::to_string(price));
}

void TX_UIModificationWheel::OnClick() {
    if (wheelPrice() < 0) return;
    if (!owned()) {
        BuyWheel();
        return;
    }
    if (TX_ModHandler* handler = TX_ModHandler::Instance()) handler->ChangeWheels(wheelIndex);
}

void TX_UIModificationWheel::BuyWheel() {
    const int price = wheelPrice();
    if (price < 0) return;
    const int coins = TX_API::GetCurrency();
    // Having exactly the price is enough. With 300 coins and a price of 500, the message gets the
    // shortfall, 200.
    if (coins < price) {
        PriceTag::notEnoughCoins(price - coins, "buy this wheel");
        return;
    }
    if (TX_ModHandler* handler = TX_ModHandler::Instance()) handler->BuyProperty(price, PreferenceKeys::ownedWheel(wheelIndex));
}

void TX_UIModificationWheel::describe(engine::TypeBuilder<TX_UIModificationWheel>& type) {
    type.field("wheelIndex", &TX_UIModificationWheel::wheelIndex);
}
