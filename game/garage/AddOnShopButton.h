#pragma once
// What the garage's spoiler, neon and siren buttons share: one alternative
// (`index`, -1 for "none") with its price in coins, a buy control shown
// exactly while the alternative does not count as bought, a price label and
// a purchase sound.
//
// Upgrade() (bound to the button) selects the alternative without any
// purchase test; Buy() (bound to buyButton) shows the "Not Enough Coins"
// pop-up when the coins fall short, and otherwise records the purchase and
// takes the coins in one store transaction (TX_API::Purchase), then selects
// the alternative and plays purchaseSound once. What counts as
// bought, how a purchase is recorded and what the shortage text names are
// each kind's own.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <string_view>

class AddOnShopButton : public engine::Component {
public:
    int index = -1;    // the alternative; -1: none
    int price = 5000;  // coins
    bool purchased = false;
    engine::ObjectRef buyButton;                       // may be left empty
    engine::Ref<engine::Text> priceText;               // may be left empty
    const engine::AudioClip* purchaseSound = nullptr;  // may be left empty

    void CheckPurchase();
    void Upgrade();
    void Buy();

protected:
    // Brings `purchased` up to date from the store.
    virtual void refreshPurchased() = 0;
    // Shows alternative `index` on the car on show.
    virtual void select() = 0;
    // Records the purchase together with the payment; false when nothing
    // was bought (logged).
    virtual bool pay() = 0;
    // The shortage text's last word: "neon", "spoiler", "siren".
    virtual std::string_view kind() const = 0;

    template <class Widget>
    static void describeShop(engine::TypeBuilder<Widget>& type);

private:
    void playPurchaseSound();
};

// The shared fields, in their order, after whatever the widget lists first.
template <class Widget>
void AddOnShopButton::describeShop(engine::TypeBuilder<Widget>& type) {
    type.field("index", &AddOnShopButton::index)
        .field("price", &AddOnShopButton::price)
        .field("purchased", &AddOnShopButton::purchased)
        .field("buyButton", &AddOnShopButton::buyButton)
        .field("priceText", &AddOnShopButton::priceText)
        .field("purchaseSound", &AddOnShopButton::purchaseSound);
}
