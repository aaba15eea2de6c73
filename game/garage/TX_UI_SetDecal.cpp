/*
 * Keeps a decal button's purchase state in step with the preference store and handles buying. The
 * state is read again on enabling and after each placement, and it decides whether the buy button
 * is active and the price is shown. Buying runs through SetDecal(), so a new decal is placed and
 * the button refreshed by the same path as a plain choice.
 */
#include "game/garage/TX_UI_SetDecal.h"

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/garage/PriceTag.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/options/TX_CreateAudioSource.h"

void TX_UI_SetDecal::onEnable() { CheckPurchase(); }

void TX_UI_SetDecal::CheckPurchase() {
    purchased = engine().preferences().hasKey(PreferenceKeys::ownedDecal(index));
    if (engine::SceneObject* control = buyButton.get()) control->setActive(!purchased);
    if (engine::Text* label = priceText.get()) label->text = purchased ? std::string() : std::to_string(price);
}

void TX_UI_SetDecal::SetDecal() {
    if (auto* decals = engine().findComponent<TX_VehicleUpgrade_DecalManager>()) decals->SetDecalMaterial(index);
    CheckPurchase();
}

void TX_UI_SetDecal::Buy() {
    const int coins = TX_API::GetCurrency();
    if (coins < price) {
        PriceTag::notEnoughCoins(price - coins, "purchase this decal");
        return;
    }
    // A refused purchase ends here, with no decal placed and no sound.
    if (!TX_API::Purchase(PreferenceKeys::ownedDecal(index), TX_API::Currency::Coins, price)) return;
    // Comes after the purchase so that the CheckPurchase() inside finds the new key and hides the
    // buy button.
    SetDecal();
    if (purchaseSound != nullptr)
        TX_CreateAudioSource::NewAudioSource(&object(), purchaseSound->name(), 0.0f, 0.0f, 1.0f, purchaseSound, false,
                                             true, true);
}

void TX_UI_SetDecal::describe(engine::TypeBuilder<TX_UI_SetDecal>& type) {
    type.field("index", &TX_UI_SetDecal::index)
        .field("price", &TX_UI_SetDecal::price)
        .range(0, 1e9)
        .field("buyButton", &TX_UI_SetDecal::buyButton)
        .field("priceText", &TX_UI_SetDecal::priceText)
        .field("purchaseSound", &TX_UI_SetDecal::purchaseSound);
}
