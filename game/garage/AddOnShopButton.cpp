/*
 * Runs the purchase flow the add-on buttons share, leaving the bought test, the selection and the
 * payment to virtual hooks. A successful Buy() goes through Upgrade(), and both end up in
 * CheckPurchase(), which redraws the control and price from the refreshed flag.
 */
#include "game/garage/AddOnShopButton.h"

#include "engine/Log.h"
#include "game/core/TX_API.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/options/TX_CreateAudioSource.h"

#include <string>

void AddOnShopButton::CheckPurchase() {
    refreshPurchased();
    if (engine::SceneObject* control = buyButton.get()) control->setActive(!purchased);
    if (engine::Text* label = priceText.get()) label->text = purchased ? std::string() : std::to_string(price);
}

void AddOnShopButton::Upgrade() {
    // Selects first, so the check sees whatever select() changed.
    select();
    CheckPurchase();
}

void AddOnShopButton::Buy() {
    const int coins = TX_API::GetCurrency();
    // An exact balance is enough. With 3200 coins and a price of 5000 the text asks for 1800 more.
    if (coins < price) {
        const std::string text = "You have to earn " + std::to_string(price - coins) + " more coins to purchase this " +
                                 std::string(kind());
        if (TX_InfoDisplayer* popUps = TX_InfoDisplayer::Instance())
            popUps->ShowInfo("Not Enough Coins", text, TX_InfoDisplayer::InfoType::NotEnoughMoney);
        else
            engine::Log::warning("No TX_InfoDisplayer in the scene to show \"" + text + "\"", &object());
        return;
    }
    // A refused payment ends here, with nothing selected and no sound.
    if (!pay()) return;
    Upgrade();
    playPurchaseSound();
}

void AddOnShopButton::playPurchaseSound() {
    if (purchaseSound == nullptr) return;
    TX_CreateAudioSource::NewAudioSource(&object(), purchaseSound->name(), 0.0f, 0.0f, 1.0f, purchaseSound,
                                         /*loop=*/false, /*playNow=*/true, /*destroyAfterFinished=*/true);
}
