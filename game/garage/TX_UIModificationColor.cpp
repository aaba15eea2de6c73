/*
 * Sells one paint colour and applies it once owned. onStart derives the index that the ownership
 * key is built from, onFrame reads ownership back from the preference store, and OnClick buys or
 * paints according to that result. Because the store decides, a purchase made through one button
 * also unlocks any other button of the same colour.
 */
#include "game/garage/TX_UIModificationColor.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/garage/PriceTag.h"
#include "game/garage/TX_ModHandler.h"

engine::Color TX_UIModificationColor::colorOf(pickedColor color) {
    switch (color) {
        case pickedColor::Orange: return {1.0f, 0.5f, 0.0f, 1.5f};
        case pickedColor::Red: return {1.0f, 0.0f, 0.0f, 1.0f};
        case pickedColor::Green: return {0.0f, 1.0f, 0.0f, 1.0f};
        case pickedColor::Blue: return {0.0f, 0.0f, 1.0f, 1.0f};
        case pickedColor::Black: return {0.0f, 0.0f, 0.0f, 1.0f};
        case pickedColor::White: return {1.0f, 1.0f, 1.0f, 1.0f};
        case pickedColor::Cyan: return {0.0f, 1.0f, 1.0f, 1.0f};
        case pickedColor::Magenta: return {1.0f, 0.0f, 1.0f, 1.0f};
        case pickedColor::Pink: return {1.0f, 0.0f, 0.5f, 1.0f};
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void TX_UIModificationColor::onStart() {
    priceLabel = PriceTag::labelOf(object());
    priceImage = PriceTag::badgeOf(priceLabel.get());
    // The enum's numbers end up in stored keys, so renumbering the colours would attach existing
    // purchases to different ones. Pink, for example, is stored under index 8.
    colorIndex = static_cast<int>(_pickedColor);
}

void TX_UIModificationColor::onFrame() {
    const std::string key = PreferenceKeys::ownedColor(colorIndex);
    // A free colour goes through the same purchase path at price 0, so that it gets a stored key
    // like a bought one. The next line rereads the store, and once the key exists this step is
    // skipped.
    if (colorPrice <= 0 && !unlocked) unlocked = TX_API::Purchase(key, TX_API::Currency::Coins, 0);
    unlocked = engine().preferences().hasKey(key);
    PriceTag::show(priceLabel.get(), priceImage.get(), !unlocked,
                   unlocked ? std::string("UNLOCKED") : std::to_string(colorPrice));
}

void TX_UIModificationColor::OnClick() {
    if (!unlocked) {
        BuyColor();
        return;
    }
    if (TX_ModHandler* handler = TX_ModHandler::Instance()) handler->Paint(colorOf(_pickedColor));
}

// With 300 coins and a price of 500, the message reports a shortfall of 200 and nothing is bought.
// unlocked is not touched here; onFrame sets it when it finds the key.
void TX_UIModificationColor::BuyColor() {
    const int coins = TX_API::GetCurrency();
    if (coins < colorPrice) {
        PriceTag::notEnoughCoins(colorPrice - coins, "buy this color");
        return;
    }
    if (TX_ModHandler* handler = TX_ModHandler::Instance())
        handler->BuyProperty(colorPrice, PreferenceKeys::ownedColor(colorIndex));
}

void TX_UIModificationColor::describe(engine::TypeBuilder<TX_UIModificationColor>& type) {
    type.field("_pickedColor", &TX_UIModificationColor::_pickedColor)
        .field("colorPrice", &TX_UIModificationColor::colorPrice)
        .range(0, 1e9);
}
