// The showroom: which purchase controls each catalogue row shows, purchases
// that take exactly the price and name the exact shortfall, stepping that
// wraps at both ends, the performance bars, a stored index outside the
// catalogue, and the menu's state on arrival.

#include "GarageFixture.h"

#include "engine/audio/AudioSystem.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_PlayerManager.h"
#include "vehicle/VehicleController.h"

#include <gmock/gmock.h>

namespace garagetest {
namespace {

using ::testing::HasSubstr;

// One catalogue row and what the menu should show for it. The labels are those left after stepping
// there from row 0, so they can include text written by a row passed on the way.
struct ShownControls {
    const char* name;
    int row;
    bool buyCoins, buyDiamonds, select, modPanel;
    const char* coinLabel;     // of the coin button after showing the row
    const char* diamondLabel;  // of the diamond button
};

class ShownControlsTest : public GarageFixture, public ::testing::WithParamInterface<ShownControls> {};

TEST_P(ShownControlsTest, FollowOwnershipAndWhichPriceTheRowHas) {
    const ShownControls& c = GetParam();
    openGarage();
    // Starts at Free, so the Coin case takes one step and the Diamond case two.
    showRow(c.row);
    EXPECT_EQ(shown("Menu/BuyCoins"), c.buyCoins);
    EXPECT_EQ(shown("Menu/BuyDiamonds"), c.buyDiamonds);
    EXPECT_EQ(shown("Menu/Select"), c.select);
    EXPECT_EQ(shown("Menu/ModPanel"), c.modPanel);
    EXPECT_EQ(label("Menu/BuyCoins"), c.coinLabel);
    EXPECT_EQ(label("Menu/BuyDiamonds"), c.diamondLabel);
}

// The last argument turns the name field into the test's name, so names have to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownControlsTest,
    ::testing::Values(
        // The free row is owned the first time it is shown; its clearing of the
        // coin label happens while that button is still visible.
        ShownControls{"FreeRowIsOwnedAtOnce", Free, false, false, true, true, "", "untouched"},
        ShownControls{"CoinRow", Coin, true, false, false, false, "BUY FOR\n1000", "untouched"},
        // A diamond price wins over the coin price, and the hidden coin button keeps its label.
        ShownControls{"RowWithADiamondPriceShowsOnlyTheDiamondButton", Diamond, false, true, false, false,
                      "BUY FOR\n1000", "BUY FOR\n40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageFixture, TheFreeCarIsStoredAsOwnedAndNothingElseIs) {
    openGarage();
    // Nobody bought this car: showing a row without a price is what writes its ownership.
    EXPECT_EQ(store().getInt("FreeCarOwned", 0), 1);
    EXPECT_FALSE(store().hasKey("CoinCarOwned"));
    EXPECT_FALSE(store().hasKey(PreferenceKeys::Currency)) << "showing a car charges nothing";
}

// One purchase attempt and the state expected after it. withDiamonds chooses the method called,
// not the kind of row, so a diamond row can also be bought with coins.
struct Purchase {
    const char* name;
    int row;
    bool withDiamonds;
    bool bought;
    int coinsAfter, diamondsAfter;
    const char* popUp;  // the pop-up's text, or empty
};

class PurchaseTest : public GarageFixture, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, TakesExactlyThePriceOrSaysWhatIsMissing) {
    const Purchase& c = GetParam();
    openGarage();
    showRow(c.row);
    int changes = 0;
    // Subscribed after the row is on show, so stepping there is not counted. The counter is
    // declared first and therefore outlives the subscription that refers to it.
    engine::EventSubscription counted(TX_API::OnPlayerCoinsChanged, [&] { ++changes; });

    if (c.withDiamonds)
        menu().BuyCarWithDiamond();
    else
        menu().BuyCar();
    frames(1);

    // The names stand in the order of Row, because the row number indexes them.
    const std::string key = PreferenceKeys::ownedVehicle(
        std::vector<const char*>{"FreeCar", "CoinCar", "DiamondCar", "DeadCar", "PricyCar"}[c.row]);
    EXPECT_EQ(store().getInt(key, 0), c.bought ? 1 : 0);
    // Asked through the API rather than the store, since a refused purchase may leave no balance
    // key, and the start balance then has to be reported.
    EXPECT_EQ(TX_API::GetCurrency(), c.coinsAfter);
    EXPECT_EQ(TX_API::GetDiamond(), c.diamondsAfter);
    // A purchase announces its change once, and a refused one announces nothing.
    EXPECT_EQ(changes, c.bought ? 1 : 0);
    EXPECT_EQ(popUpShown(), *c.popUp != '\0');
    if (*c.popUp != '\0') {
        EXPECT_EQ(popUpText(), c.popUp);
    }
    // The shown balances follow the event; a bought car shows its select button.
    EXPECT_EQ(object("Menu/Coins").getComponent<engine::Text>()->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(shown("Menu/Select"), c.bought);
    EXPECT_FALSE(store().hasKey(PreferenceKeys::SelectedPlayerCarIndex.name)) << "buying does not select";
}

// The expected numbers follow from start balances of 1000 coins and 10 diamonds. CoinCar costs
// 1000 and leaves 0; PricyCar costs 1001, so 1 is missing; DiamondCar costs 40 diamonds, so 30 are
// missing. Its coin price is 300, which leaves 700 coins and the diamonds untouched.
INSTANTIATE_TEST_SUITE_P(
    Cars, PurchaseTest,
    ::testing::Values(
        Purchase{"ExactlyThePriceLeavesZero", Coin, false, true, 0, kStartDiamonds, ""},
        Purchase{"OneCoinShort", Pricy, false, false, kStartCoins, kStartDiamonds,
                 "You have to earn 1 more coins to buy this car"},
        Purchase{"DiamondShortfall", Diamond, true, false, kStartCoins, kStartDiamonds,
                 "You have to earn 30 more diamonds to buy this car"},
        // Some control may still call the coin purchase on a diamond row: it tests the coin price.
        Purchase{"CoinPurchaseOfADiamondRowTestsTheCoinPrice", Diamond, false, true, kStartCoins - 300,
                 kStartDiamonds, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageFixture, ADiamondPurchaseTakesDiamondsOnly) {
    // Raises the balance to exactly the diamond price, so the purchase leaves 0 while the coins
    // stay at the start balance.
    store().setInt(PreferenceKeys::Diamond, 40);
    openGarage();
    showRow(Diamond);
    menu().BuyCarWithDiamond();
    EXPECT_EQ(store().getInt("DiamondCarOwned", 0), 1);
    EXPECT_EQ(TX_API::GetDiamond(), 0);
    EXPECT_EQ(TX_API::GetCurrency(), kStartCoins);
}

TEST_F(GarageFixture, SteppingWrapsAtBothEndsAndStoresNothing) {
    openGarage();
    ASSERT_EQ(menu().selectedPlayerCarIndex, 0);
    // Back from row 0 leads to the last row, 4, and the next step forward returns to 0.
    menu().SelectPrevious();
    EXPECT_EQ(menu().selectedPlayerCarIndex, RowCount - 1);
    menu().SelectNext();
    EXPECT_EQ(menu().selectedPlayerCarIndex, 0);
    menu().SelectNext();
    EXPECT_EQ(menu().selectedPlayerCarIndex, 1);
    // Browsing changes the index in memory; SelectCar is what stores it.
    EXPECT_FALSE(store().hasKey(PreferenceKeys::SelectedPlayerCarIndex.name));
    menu().SelectCar();
    EXPECT_EQ(store().getInt(PreferenceKeys::SelectedPlayerCarIndex.name, -1), 1);
}

TEST_F(GarageFixture, OnlyTheCarOnShowIsActiveAndItIsThePlayersVehicle) {
    openGarage();
    showRow(Diamond);
    // All the catalogue's cars are made up front. The size is asserted because the loop below
    // indexes the list by row.
    ASSERT_EQ(menu().instantiatedPlayerCars.size(), static_cast<std::size_t>(RowCount));
    for (int row = 0; row < RowCount; ++row)
        EXPECT_EQ(menu().instantiatedPlayerCars[row]->activeSelf(), row == Diamond) << row;
    EXPECT_EQ(menu().instantiatedPlayerCars[Diamond]->name(), "DiamondCar(Clone)");
    // Compares the controllers by identity: the scene manager has to follow the car on show, not
    // the first one made.
    EXPECT_EQ(vehicle::VehicleSceneManager::instance(engine).activePlayerVehicle(),
              menu().currentCar->CarController());
}

// A row and the slider values expected for it, from a floor of 0.1 up to a full bar at 1.
struct Bars {
    const char* name;
    int row;
    float speed, handling, brake;
};

class BarsTest : public GarageFixture, public ::testing::WithParamInterface<Bars> {};

TEST_P(BarsTest, ShowTheCarsTuningOnItsScale) {
    const Bars& c = GetParam();
    openGarage();
    showRow(c.row);
    // Stepping runs no frame of its own, so the bars get one here before they are read.
    frames(1);
    EXPECT_NEAR(menu().speed->value(), c.speed, 1e-5f);
    EXPECT_NEAR(menu().handling->value(), c.handling, 1e-5f);
    EXPECT_NEAR(menu().brake->value(), c.brake, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, BarsTest,
    ::testing::Values(Bars{"HalfScale", Free, 0.55f, 0.55f, 0.55f}, Bars{"FullScale", Coin, 1.0f, 1.0f, 1.0f},
                      Bars{"BeyondTheScaleIsFull", Diamond, 1.0f, 1.0f, 1.0f},
                      Bars{"AtOrBelowZeroShowsTheFloor", Dead, 0.1f, 0.1f, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored index, the row that should be on show after arrival, and whether the log should name
// the index as invalid.
struct StoredIndex {
    const char* name;
    int stored;
    int shown;
    bool warned;
};

class StoredIndexTest : public GarageFixture, public ::testing::WithParamInterface<StoredIndex> {};

TEST_P(StoredIndexTest, OutsideTheCatalogueShowsRowZeroWithAWarning) {
    const StoredIndex& c = GetParam();
    // Written before the garage opens, because the index is read on arrival.
    store().setInt(PreferenceKeys::SelectedPlayerCarIndex.name, c.stored);
    openGarage();
    EXPECT_EQ(menu().selectedPlayerCarIndex, c.shown);
    EXPECT_TRUE(menu().currentCar);
    // Compared with the expected flag rather than just asserted, so the valid index also proves
    // that no warning is logged for it.
    EXPECT_EQ(log.contains("stored car index " + std::to_string(c.stored) + " names no catalogue row"), c.warned);
    // Falling back to row 0 changes what is shown, not what is stored.
    EXPECT_EQ(store().getInt(PreferenceKeys::SelectedPlayerCarIndex.name, 0), c.stored) << "nothing stored is lost";
}

// With five rows the valid indices are 0 to 4, so 5 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(Indices, StoredIndexTest,
                         ::testing::Values(StoredIndex{"InRange", 3, 3, false}, StoredIndex{"PastTheEnd", 5, 0, true},
                                           StoredIndex{"Negative", -2, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageFixture, TheCarSelectPanelOpensOnEveryReturnButNotAtFirstLaunch) {
    // The same index is loaded twice below, which openGarage would not do, as it registers a new
    // scene per call.
    const int garage = addGarageScene();
    engine.loadScene(garage);
    frames(1);
    EXPECT_FALSE(shown("Menu/CarSelect")) << "the first menu shows the panels as the scene sets them";
    engine.loadScene(garage);
    frames(1);
    EXPECT_TRUE(shown("Menu/CarSelect"));
    // The fixture set the counter to 0, so two arrivals make 2.
    EXPECT_EQ(TX_MainMenuManager::playCount, 2);
}

TEST_F(GarageFixture, ArrivingStartsNormalTimeWithAudioAndTheFrameRateCap) {
    // Stops time and pauses the audio first, so the checks below pass only if arriving undoes
    // both.
    engine.time().setTimeScale(0.0f);
    engine.find<engine::AudioSystem>()->setListenerPaused(true);
    store().setFloat(PreferenceKeys::MasterVolume.name, 0.25f);
    openGarage();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(engine.find<engine::AudioSystem>()->listenerPaused());
    EXPECT_FLOAT_EQ(engine.find<engine::AudioSystem>()->listenerVolume(), 0.25f);
    EXPECT_EQ(engine.time().targetFrameRate(), 45);
}

TEST_F(GarageFixture, SceneSelectStoresTheIndexAndFeedsTheBarFromTheBackgroundLoad) {
    const int garage = addGarageScene();
    const int race = engine.addScene("Race", [](engine::Engine& e) { e.createObject("Track"); });
    engine.loadScene(garage);
    frames(1);
    // Stores the level index, shows the loading panel and starts the load in the background; the
    // garage stays active meanwhile.
    menu().SelectScene(race);
    EXPECT_EQ(store().getInt(PreferenceKeys::SelectedLevelIndex.name, -1), race);
    EXPECT_TRUE(shown("Menu/Loading"));
    ASSERT_TRUE(menu().async);
    // After one frame the load is still under way and the bar has copied its progress. These
    // checks have to come before the next frame, which makes the race the active scene and leaves
    // the menu behind.
    frames(1);
    EXPECT_FALSE(menu().async->isDone());
    EXPECT_FLOAT_EQ(menu().loadingBar->value(), menu().async->progress());
    EXPECT_GT(menu().loadingBar->value(), 0.0f);
    frames(1);
    EXPECT_EQ(engine.activeScene().buildIndex(), race);
}

TEST_F(GarageFixture, QuitAsksTheEngineToQuitInsteadOfEndingTheProcess) {
    openGarage();
    // The request is a flag on the engine that can be read afterwards; ending the process here
    // would take the test run with it.
    menu().Quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace garagetest
