/*
 * Sells the advert-free state and keeps the offer hidden once it is owned. The presence of the
 * NoAds key is what counts as ownership: onStart() hides the button by it, and Buy() tests it
 * before trying to pay.
 */
#include "game/garage/NoAdvertsOffer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/openworld/AppodealAd.h"

#include <string>

void NoAdvertsOffer::onStart() {
    if (engine().preferences().hasKey(PreferenceKeys::NoAds)) object().setActive(false);
}

void NoAdvertsOffer::Buy() {
    // The key is tested first, so an owner is not charged again and goes straight on to hiding the
    // banner and the button.
    if (!engine().preferences().hasKey(PreferenceKeys::NoAds) &&
        !TX_API::Purchase(PreferenceKeys::NoAds, TX_API::Currency::Diamonds, price)) {
        // The shortfall, not the price: with price 50 and a balance of 35 the pop-up asks for 15.
        const std::string missing = std::to_string(price - TX_API::GetDiamond());
        if (TX_InfoDisplayer* popUps = TX_InfoDisplayer::Instance())
            popUps->ShowInfo("Not Enough Diamonds", "You have to earn " + missing + " more diamonds to turn adverts off",
                             TX_InfoDisplayer::InfoType::NotEnoughMoney);
        else
            engine::Log::warning("NoAdvertsOffer: " + missing + " diamonds short, and no pop-up to say so", &object());
        return;
    }
    if (AppodealAd* controller = adverts.get()) controller->HideBannerr();
    object().setActive(false);
}

void NoAdvertsOffer::describe(engine::TypeBuilder<NoAdvertsOffer>& type) {
    type.field("price", &NoAdvertsOffer::price).field("adverts", &NoAdvertsOffer::adverts);
}
