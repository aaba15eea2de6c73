// The garage's shop widgets on a real catalogue car: what a click buys and
// charges, what the price tags read, the shortfall pop-ups, and that what is
// owned is owned for every car.

#include "GarageCarFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/core/TX_PlayerManager.h"
#include "game/garage/TX_MainMenuManager.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ModHandler.h"
#include "game/garage/TX_UIModificationColor.h"
#include "game/garage/TX_UIModificationUpgrade.h"
#include "game/garage/TX_UIModificationWheel.h"
#include "game/garage/TX_UI_SetDecal.h"
#include "game/garage/TX_VehicleUpgrade_Brake.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"

#include <gmock/gmock.h>

namespace garagetest {
namespace {

// Cars here come from the game's own assets, so the start balance is that catalogue's 10000 coins,
// not the 1000 of the code-built garage.
class ShopWidgetsTest : public GarageCarFixture {
protected:
    ShopWidgetsTest() {
        engine::SceneObject& popUps = engine.createObject("PopUps");
        auto& displayer = popUps.addComponent<TX_InfoDisplayer>();
        engine::SceneObject& panel = engine.createObject("NotEnoughMoney", &popUps);
        displayer.notEnoughMoneyDescText = &engine.createObject("Description", &panel).addComponent<engine::Text>();
        // Starts hidden, as a pop-up is before a shortfall; its description text can be read
        // either way.
        panel.setActive(false);
        displayer.notEnoughMoney = &panel;
        // Created after the base fixture has run its one frame, so the handler's own first frame
        // comes when a test asks for it. A test can spawn a car before that.
        handler = &engine.createObject("Garage").addComponent<TX_ModHandler>();
    }

    // A widget object with a price badge holding the price label.
    template <class W>
    W& widget(const std::string& name) {
        engine::SceneObject& button = engine.createObject(name);
        engine::SceneObject& badge = engine.createObject("Price", &button);
        badge.addComponent<engine::Image>();
        engine.createObject("Label", &badge).addComponent<engine::Text>();
        // The widget goes on last, when the badge and label it belongs with already exist below
        // it.
        return button.addComponent<W>();
    }
    static std::string priceOf(const engine::Component& w) {
        return w.object().getComponentInChildren<engine::Text>()->text;
    }
    static bool badgeShown(const engine::Component& w) {
        // Looks at the image's enabled flag and not at the object, because the label inside the
        // badge stays readable after the badge is hidden.
        return w.object().transform().find("Price")->getComponent<engine::Image>()->enabled();
    }
    std::string popUp() const { return TX_InfoDisplayer::Instance()->notEnoughMoneyDescText->text; }
    // Reads the raw key without a start balance as default, so it is meaningful once a test or a
    // purchase has written the balance.
    int coins() { return store().getInt(PreferenceKeys::Currency); }

    TX_ModHandler* handler = nullptr;
};

TEST_F(ShopWidgetsTest, BuyingTheLastLevelChargesOnceThenTheTagReadsUpgradedAndClicksDoNothing) {
    vehicle::VehicleController& car = spawn("DriftCar");
    auto* upgrades = car.object().getComponentInChildren<TX_VehicleUpgrade_UpgradeManager>();
    // Four upgrades leave one level to buy: the click below takes the brake from 4 to 5, the last.
    for (int i = 0; i < 4; ++i) upgrades->UpgradeBrake();
    auto& button = widget<TX_UIModificationUpgrade>("BuyBrake");
    button.upgradeClass = TX_UIModificationUpgrade::UpgradeClass::Brake;
    button.upgradePrice = 1000;
    button.priceLabel = button.object().getComponentInChildren<engine::Text>();
    button.onCreate();  // finds the badge of the label just set
    // Exactly the price, so the purchase has to leave 1000 - 1000 = 0.
    store().setInt(PreferenceKeys::Currency, 1000);
    frames(1);
    EXPECT_EQ(priceOf(button), "1000");

    button.OnClick();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store().getInt("DriftCar(Clone)BrakeLevel"), 5);
    frames(1);
    EXPECT_EQ(priceOf(button), "UPGRADED");
    EXPECT_FALSE(badgeShown(button));
    // With coins for five more purchases, a refused click can't be put down to an empty purse: a
    // wrong charge would leave 4000.
    store().setInt(PreferenceKeys::Currency, 5000);
    button.OnClick();
    // Calls the purchase directly too, so the level limit has to hold without the click handler in
    // front of it.
    button.BuyUpgrade();
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(upgrades->brake.get()->brakeLevel(), 5);
}

TEST_F(ShopWidgetsTest, AWheelShortOfCoinsShowsTheShortfallAndABoughtOneWaitsForTheNextClickToBeFitted) {
    spawn("DriftCar");
    auto& button = widget<TX_UIModificationWheel>("Wheel2");
    button.wheelIndex = 2;
    // The rows below are worked out from this price: with 800 coins, 1000 - 800 = 200 are missing.
    ASSERT_EQ(button.wheelPrice(), 1000);
    frames(1);
    const struct {
        int coins;
        const char* popUp;
        int coinsAfter;
        // The refused row has to come first, since the wheel stays owned once the second row has
        // bought it.
        bool owned;
    } rows[] = {{800, "You have to earn 200 more coins to buy this wheel", 800, false}, {1000, "", 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.coins);
        // The description keeps its last text, so it is cleared here; otherwise the second row
        // would still read the first row's shortfall.
        TX_InfoDisplayer::Instance()->notEnoughMoneyDescText->text.clear();
        store().setInt(PreferenceKeys::Currency, row.coins);
        button.OnClick();
        frames(1);
        EXPECT_EQ(popUp(), row.popUp);
        EXPECT_EQ(coins(), row.coinsAfter);
        EXPECT_EQ(store().hasKey("OwnedWheel2"), row.owned);
        EXPECT_EQ(priceOf(button), row.owned ? "UNLOCKED" : "1000");
        // Buying stores ownership alone. The choice for this car is written by the click after the
        // loop, on a wheel already owned.
        EXPECT_FALSE(store().hasKey("DriftCar(Clone)SelectedWheel"));
    }
    button.OnClick();
    EXPECT_EQ(store().getInt("DriftCar(Clone)SelectedWheel"), 2);
}

TEST_F(ShopWidgetsTest, ADecalBoughtWhileSlotTwoIsSelectedGoesThereAtOnceAndHidesItsBuyButton) {
    vehicle::VehicleController& car = spawn("DriftCar");
    // No frame runs in this test, so the applier is set by hand, and the results below have to
    // come from the calls themselves.
    handler->currentApplier = car.object().getComponent<TX_ModApplier>();
    handler->SetDecalIndex(2);
    auto& choice = widget<TX_UI_SetDecal>("Flames");
    // This is the decal's number, separate from the slot number chosen above: the purchase stores
    // Decal_2, and the right slot then remembers decal 2.
    choice.index = 2;
    choice.price = 1500;
    engine::SceneObject& buy = engine.createObject("Buy", &choice.object());
    choice.buyButton = &buy;
    choice.priceText = &engine.createObject("Label", &buy).addComponent<engine::Text>();
    // The button and its text were assigned after the widget was added, so the price is refreshed
    // by hand.
    choice.CheckPurchase();
    EXPECT_EQ(choice.priceText->text, "1500");

    choice.Buy();
    // Nothing was stored beforehand, so the price comes off the catalogue's start balance and 8500
    // is written.
    EXPECT_EQ(coins(), 10000 - 1500);
    EXPECT_TRUE(store().hasKey("Decal_2"));
    EXPECT_EQ(store().getInt("DriftCar(Clone)DecalSlot_Right"), 2);
    EXPECT_TRUE(car.transform().find("DecalSlot_Right")->activeSelf());
    EXPECT_FALSE(buy.activeSelf());
    EXPECT_EQ(choice.priceText->text, "");
}

// A colour bought while one car is on show in the showroom is owned on the
// next car too, and paints it; a colour priced 0 is owned from its first frame.
TEST_F(ShopWidgetsTest, OwnershipIsSharedByAllCars) {
    auto& free = widget<TX_UIModificationColor>("Orange");
    auto& red = widget<TX_UIModificationColor>("Red");
    red._pickedColor = TX_UIModificationColor::pickedColor::Red;
    red.colorPrice = 500;
    frames(1);  // the handler's first frame opens the showroom: the starter car is on show
    TX_MainMenuManager* menu = TX_MainMenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(priceOf(free), "UNLOCKED");
    EXPECT_EQ(priceOf(red), "500");
    red.OnClick();
    frames(1);
    // The start balance of 10000 less the price of 500.
    EXPECT_EQ(coins(), 9500);
    EXPECT_EQ(priceOf(red), "UNLOCKED");

    while (menu->selectedPlayerCarIndex != 2) menu->SelectNext();  // the grip car
    // Gives the tags a frame with the new car on show, where ownership kept per car would bring
    // the price back.
    frames(1);
    EXPECT_EQ(priceOf(red), "UNLOCKED");
    // On an owned colour the click paints without charging: the body turns to the picked red and
    // the balance stays at 9500.
    red.OnClick();
    const engine::SceneObject& shown = menu->currentCar.get()->object();
    EXPECT_EQ(shown.name(), "GripCar(Clone)");
    const engine::Color body = shown.getComponent<engine::MeshRenderer>()->materials.at(0).color;
    EXPECT_FLOAT_EQ(body.r, 0.7f);
    EXPECT_FLOAT_EQ(body.g, 0.0f);
    EXPECT_EQ(coins(), 9500);
}

}  // namespace
}  // namespace garagetest
