// Adverts in the game as it is put together: the garage's banner clear of
// every control in each of its menus, the "No adverts" purchase, and the
// house adverts' way into the garage.

#include "ads/AdMediation.h"
#include "ads/CoveredElements.h"
#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/garage/HouseAdLanding.h"
#include "game/garage/NoAdvertsOffer.h"
#include "game/garage/TX_MainMenuManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the whole game on an in-memory preference store and steps it in frames of a sixtieth of a
// second. The fixture opens the garage with 80 diamonds and waits until the adverts are ready. The
// tests then open menus, buy the offer or hand advert targets to HouseAdLanding, and read the
// outcome from the scene, the preferences and the log.
constexpr float kAdvertsFrame = 1.0f / 60.0f;

class GarageAdvertsTest : public ::testing::Test {
protected:
    GarageAdvertsTest() {
        // A static count outlives each test's engine, so it is reset here to give every test the
        // same start.
        TX_MainMenuManager::playCount = 0;
        engine->preferences().setInt(PreferenceKeys::Diamond, 80);
        engine->loadScene(HouseAdLanding::kGarageScene);
        seconds(1.5f);  // the banner loads and shows, the interstitial is cached
    }
    // Adding a half rounds to the nearest frame, since the cast alone would drop one whenever the
    // quotient falls just below a whole number. 1.5 seconds gives 90 frames.
    void seconds(float total) { engine->runFrames(static_cast<int>(total / kAdvertsFrame + 0.5f), kAdvertsFrame); }
    ads::AdMediation& adverts() { return *engine->find<ads::AdMediation>(); }
    TX_MainMenuManager& menu() { return *engine->findComponent<TX_MainMenuManager>(); }
    // Returned as a pointer, unlike the two above, because the tests also check that the offer is
    // gone.
    NoAdvertsOffer* offer() { return engine->findComponent<NoAdvertsOffer>(); }

    // Declared before the engine, so it is built first and destroyed last, and is in place while
    // the engine starts and shuts down.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
};

class BannerPlacementTest : public GarageAdvertsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BannerPlacementTest, TheBannerCoversNoControlOrReadOut) {
    // The flag lets the search find inactive objects, which a menu that is not open yet may be.
    menu().OpenMenu(engine->findObject(GetParam(), true));
    engine->runFrames(1, kAdvertsFrame);
    ASSERT_NE(adverts().banner(), nullptr);
    const engine::SceneObject* strip = engine->findObject("AdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    // Comparing with an empty list, rather than asking for empty(), makes a failure print the
    // paths of the covered elements.
    EXPECT_EQ(ads::coveredElements(*engine, *strip), std::vector<std::string>{});
}

// The test name is the path without its first five characters, "Menu/", because a test name may
// not hold a slash. Menu/CarSelect becomes CarSelect, so any path added here needs the same
// prefix.
INSTANTIATE_TEST_SUITE_P(GarageMenus, BannerPlacementTest,
                         ::testing::Values("Menu/CarSelect", "Menu/SceneSelect", "Menu/Credits", "Menu/Options",
                                           "Menu/Loading"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

TEST_F(GarageAdvertsTest, BuyingNoAdvertsRemovesTheBannerInTheSameFrameAndEveryInterstitialAfter) {
    ASSERT_NE(adverts().banner(), nullptr);
    ASSERT_NE(offer(), nullptr);
    offer()->Buy();
    // No frame runs between Buy() and this check, so the banner must be removed within the call
    // itself.
    EXPECT_EQ(adverts().banner(), nullptr) << "gone within the frame of the purchase";
    EXPECT_TRUE(engine->preferences().hasKey(PreferenceKeys::NoAds));
    // The offer costs 50 diamonds, which leaves 30 of the 80 the fixture gave.
    EXPECT_EQ(TX_API::GetDiamond(), 30);
    EXPECT_FALSE(engine->findObject("Menu/NoAdverts", true)->activeSelf());

    // A later garage shows neither advert, and the offer stays away.
    for (int visit = 0; visit < 3; ++visit) {
        engine->loadScene(HouseAdLanding::kGarageScene);
        // The same wait in which the fixture's banner appears, so its absence is not just a load
        // still running.
        seconds(1.5f);
        EXPECT_EQ(adverts().banner(), nullptr);
        EXPECT_EQ(adverts().interstitial(), nullptr);
    }
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(engine->findObject("Menu/NoAdverts", true)->activeSelf());
}

TEST_F(GarageAdvertsTest, NoAdvertsWithTooFewDiamondsStoresNothingAndSaysWhatIsMissing) {
    // Replaces the fixture's 80 after the garage has loaded, so Buy() has to go by the balance at
    // the time of the purchase. The price of 50 less 20 gives the 30 named in the message below.
    engine->preferences().setInt(PreferenceKeys::Diamond, 20);
    offer()->Buy();
    EXPECT_FALSE(engine->preferences().hasKey(PreferenceKeys::NoAds));
    EXPECT_EQ(TX_API::GetDiamond(), 20);
    EXPECT_NE(adverts().banner(), nullptr);
    EXPECT_NE(offer(), nullptr) << "the offer stays";
    const TX_InfoDisplayer* popUps = engine->findComponent<TX_InfoDisplayer>();
    ASSERT_NE(popUps, nullptr);
    ASSERT_NE(popUps->notEnoughMoney.get(), nullptr);
    EXPECT_TRUE(popUps->notEnoughMoney.get()->activeInHierarchy());
    EXPECT_EQ(popUps->notEnoughMoneyDescText->text, "You have to earn 30 more diamonds to turn adverts off");
}

struct Landing {
    const char* name;
    const char* target;
    const char* activePanel;  // shown once landed; null: none to check
    // The row expected to be selected after landing, which is 0 for targets that name no valid
    // car.
    int carRow;
};

class HouseAdLandingTest : public GarageAdvertsTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(HouseAdLandingTest, ATapInARaceOpensTheGarageAtTheItem) {
    engine->loadScene("Gameplay_1");
    seconds(0.5f);
    // Called while the race scene is active, so the target has to survive the change to the garage
    // scene before it can be applied.
    HouseAdLanding::Open(*engine, ads::AdCreative{.target = GetParam().target});
    seconds(0.5f);
    EXPECT_EQ(engine->activeScene().name(), HouseAdLanding::kGarageScene);
    EXPECT_NE(engine->findObject("Menu/CarSelect"), nullptr) << "the car select menu is open";
    EXPECT_EQ(menu().selectedPlayerCarIndex, GetParam().carRow);
    if (GetParam().activePanel != nullptr) {
        EXPECT_NE(engine->findObject(GetParam().activePanel), nullptr);
    }
    // Inactive objects are searched too, so a landing that was merely switched off would also
    // fail.
    EXPECT_EQ(engine->findObject("HouseAdLanding", true), nullptr) << "the landing removes itself";
}

// The last two targets cannot be resolved, but the tap must still end in the garage's car select
// menu with row 0 selected.
INSTANTIATE_TEST_SUITE_P(Targets, HouseAdLandingTest,
                         ::testing::Values(Landing{"Car", "car:1", nullptr, 1},
                                           Landing{"Upgrade", "upgrade:Engine", "Menu/CarSelect/ModPanel/Panels/Upgrade", 0},
                                           Landing{"Wheel", "wheel:0", "Menu/CarSelect/ModPanel/Panels/Wheels", 0},
                                           Landing{"CarOutsideTheCatalogue", "car:9", nullptr, 0},
                                           Landing{"Unknown", "paint:3", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageAdvertsTest, ATargetTheGarageDoesNotKnowIsLogged) {
    // The garage is already the active scene here. The two targets fail differently: "paint" is no
    // known kind, while "car" is known but has no row 9, and each has its own message.
    HouseAdLanding::Open(*engine, ads::AdCreative{.target = "paint:3"});
    seconds(0.2f);
    EXPECT_TRUE(log.contains("HouseAdLanding: the advert's target \"paint:3\" names nothing in the garage"));
    HouseAdLanding::Open(*engine, ads::AdCreative{.target = "car:9"});
    seconds(0.2f);
    EXPECT_TRUE(log.contains("HouseAdLanding: the catalogue has no car row 9"));
}

}  // namespace
