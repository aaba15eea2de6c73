// The scene's advert controller over the real mediation layer and its test
// source: start order, the every-second-request rule, "NoAds", game-time
// caching and the rewarded-advert pieces that stay idle.

#include "ads/AdMediation.h"
#include "ads/TestAdSource.h"
#include "game/core/PreferenceKeys.h"
#include "game/openworld/AdMobRewardCheck.h"
#include "game/openworld/AppodealAd.h"
#include "game/openworld/TX_UI_RewardedAd.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ads::AdKind;

// Joins a real mediation layer to a test source whose loads can be counted and made to fail. The
// controller pointer is set by the scene's builder, so it is null before the first startScene and
// points to a new component after each later one.
class AppodealAdTest : public enginetest::EngineFixture {
protected:
    // The member initialisers run before this body, so the layer is already installed when the
    // source is added. The raw pointer is taken before the move, as the unique pointer is empty
    // afterwards. The scene builder reads sceneIndex at load time, so a test may still change it
    // before startScene.
    AppodealAdTest() {
        auto owned = std::make_unique<ads::TestAdSource>();
        source = owned.get();
        mediation.addSource(std::move(owned));
        engine.addScene("Garage", [this](engine::Engine& e) {
            controller = &e.createObject("Ads").addComponent<AppodealAd>();
            controller->index = sceneIndex;
        });
    }

    // Loads the scene and runs its first frame (the start).
    void startScene() {
        engine.loadScene(0);
        frames(1);
    }
    // Counts loads that were started, whatever came of them, and leaves out banner loads. A failed
    // load therefore counts as one.
    int interstitialLoads() const {
        return static_cast<int>(std::count(source->loadsStarted.begin(), source->loadsStarted.end(), AdKind::Interstitial));
    }
    // Runs past the cache delay and the load's arrival.
    void cacheAndLoad() { seconds(AppodealAd::kCacheDelaySeconds + 0.1f); }

    ads::AdMediation& mediation = engine.install<ads::AdMediation>(engine, ads::AdSettings{});
    ads::TestAdSource* source = nullptr;
    AppodealAd* controller = nullptr;
    int sceneIndex = 0;  // the index field as authored on the scene object
};

TEST_F(AppodealAdTest, StartSetsUpTheLayerShowsTheBannerAndCachesOneInterstitialASecondLater) {
    startScene();
    EXPECT_TRUE(mediation.isInitialized(AdKind::Interstitial));
    EXPECT_TRUE(mediation.isInitialized(AdKind::Banner));
    EXPECT_FALSE(mediation.isInitialized(AdKind::RewardedVideo));
    frames(3);
    EXPECT_NE(mediation.banner(), nullptr);
    // The 0.9 seconds stay short of the one-second wait and the next 0.2 pass it, which places the
    // load between the two checks.
    seconds(0.9f);
    EXPECT_EQ(interstitialLoads(), 0) << "auto-cache is off: only the timed cache loads one";
    seconds(0.2f);
    EXPECT_EQ(interstitialLoads(), 1);
    // A started load is not ready at once; these frames let it arrive.
    frames(2);
    EXPECT_TRUE(mediation.isLoaded(AdKind::Interstitial));
}

TEST_F(AppodealAdTest, EverySecondRequestShowsAnInterstitialAndTheNextIsCachedASecondLater) {
    startScene();
    cacheAndLoad();
    // The counter goes from 0 to 1 on the first request and shows nothing. The second request
    // finds the show due and sets it back to 0.
    controller->acionAd();
    EXPECT_EQ(mediation.interstitial(), nullptr);
    EXPECT_EQ(controller->index, 1);
    controller->acionAd();
    EXPECT_NE(mediation.interstitial(), nullptr);
    EXPECT_EQ(controller->index, 0);
    // The show itself starts no load. The count stays at 1 until the cache delay has passed, and
    // then becomes 2.
    EXPECT_EQ(interstitialLoads(), 1);
    cacheAndLoad();
    EXPECT_EQ(interstitialLoads(), 2);
    // Closing the first advert matters for the last check: with it still open, a non-null
    // interstitial would not prove that the recached one was shown.
    mediation.closeInterstitial();
    controller->acionAd();
    controller->acionAd();
    EXPECT_NE(mediation.interstitial(), nullptr) << "the 4th request shows the recached one";
}

TEST_F(AppodealAdTest, AnIndexOfOneOnTheSceneObjectShowsOnTheFirstRequest) {
    // Must be set before the scene starts, because the builder copies it into the controller as
    // the scene loads. Starting at 1, the first request already counts as the second.
    sceneIndex = 1;
    startScene();
    cacheAndLoad();
    controller->acionAd();
    EXPECT_NE(mediation.interstitial(), nullptr);
    EXPECT_EQ(controller->index, 0);
}

TEST_F(AppodealAdTest, NoInterstitialReadyWhenAShowIsDueShowsNothingCachesNothingAndResetsTheCounter) {
    // Only one load is set to fail. A further load would be counted too, so the later count of 1
    // proves that none was started.
    source->failNextLoads(AdKind::Interstitial, 1, "no network");
    startScene();
    cacheAndLoad();
    ASSERT_TRUE(mediation.hasFailed(AdKind::Interstitial));
    controller->acionAd();
    controller->acionAd();
    EXPECT_EQ(controller->index, 0);
    EXPECT_EQ(mediation.interstitial(), nullptr);
    // Three seconds are well past the one-second delay, so a cache that had been scheduled would
    // have shown up by now.
    seconds(3.0f);
    EXPECT_EQ(interstitialLoads(), 1) << "no new cache after a failed load";
}

TEST_F(AppodealAdTest, WithNoAdsNoBannerAndNoInterstitialButOneCacheAtStart) {
    // The key has to exist before the scene starts, since the banner is decided there. The
    // interstitial is still cached once, and the key stops it from being shown.
    engine.preferences().setString(PreferenceKeys::NoAds, "any value");
    startScene();
    cacheAndLoad();
    EXPECT_EQ(mediation.banner(), nullptr);
    EXPECT_EQ(interstitialLoads(), 1);
    EXPECT_TRUE(mediation.isLoaded(AdKind::Interstitial));
    // Four requests make two shows due, and ShowInter then asks directly. None of them may show
    // the advert or start a new load, even though one is ready.
    for (int i = 0; i < 4; ++i) controller->acionAd();
    controller->ShowInter();
    EXPECT_EQ(mediation.interstitial(), nullptr);
    seconds(2.0f);
    EXPECT_EQ(interstitialLoads(), 1);
}

TEST_F(AppodealAdTest, HideBannerrHidesTheBannerAndIsHarmlessWithoutOne) {
    engine.preferences().setInt(PreferenceKeys::NoAds, 0);  // presence counts, not the value
    startScene();
    // Called before any banner is on screen. The frames after it make sure that none turns up
    // late.
    controller->HideBannerr();
    frames(3);
    EXPECT_EQ(mediation.banner(), nullptr);

    // Removing the key and loading the scene again gives the second half a real banner to hide.
    engine.preferences().deleteKey(PreferenceKeys::NoAds);
    startScene();
    frames(3);
    ASSERT_NE(mediation.banner(), nullptr);
    controller->HideBannerr();
    frames(1);
    EXPECT_EQ(mediation.banner(), nullptr);
}

TEST_F(AppodealAdTest, WhileTheTimeScaleIsZeroTheCacheWaitDoesNotElapse) {
    startScene();
    // The wait runs on game time: five seconds at scale zero add nothing to it, and it goes on
    // once the scale is back at 1.
    engine.time().setTimeScale(0.0f);
    seconds(5.0f);
    EXPECT_EQ(interstitialLoads(), 0);
    engine.time().setTimeScale(1.0f);
    cacheAndLoad();
    EXPECT_EQ(interstitialLoads(), 1);
}

TEST_F(AppodealAdTest, EachStartOfItsSceneInitialisesAgainAndAsksForANewBanner) {
    startScene();
    frames(3);
    ASSERT_NE(mediation.banner(), nullptr);
    // The id is copied before the reload because the banner object does not survive it. Ids are
    // compared and not pointers, as a new object could be placed at the old address.
    const engine::HandleId first = mediation.banner()->id();
    startScene();  // the banner went with the old scene; the new start shows the one cached meanwhile
    ASSERT_NE(mediation.banner(), nullptr);
    EXPECT_NE(mediation.banner()->id(), first);
    EXPECT_EQ(controller->index, 0) << "the counter starts from its scene value";
}

TEST_F(AppodealAdTest, WithoutTheMediationLayerEveryCallDoesNothing) {
    // A separate engine is used because the fixture's own always has the mediation layer
    // installed.
    engine::Engine bare;
    bare.addScene("Garage", [](engine::Engine& e) { e.createObject("Ads").addComponent<AppodealAd>(); });
    bare.loadScene(0);
    bare.runFrames(3, kFrameSeconds);
    auto* alone = bare.findComponent<AppodealAd>();
    ASSERT_NE(alone, nullptr);
    // Two requests take the counter from 0 to 1 and back to 0, so it runs even with no layer to
    // show anything. The frames that follow give anything still waiting a chance to run.
    alone->acionAd();
    alone->acionAd();
    alone->HideBannerr();
    bare.runFrames(60, kFrameSeconds);
    // The missing layer is warned about once per process, so which test sees
    // the line depends on the order; the counter still follows its rule.
    EXPECT_EQ(alone->index, 0);
}

TEST_F(AppodealAdTest, TheRewardedAdvertButtonHidesItselfAndTheRewardCheckIsIdle) {
    engine::SceneObject& button = engine.createObject("RewardedAdButton");
    auto& rewarded = button.addComponent<TX_UI_RewardedAd>();
    // Checked before any frame, so the button has to hide while the component is being added. The
    // click and the pause call afterwards must not bring it back.
    EXPECT_FALSE(button.activeSelf());
    rewarded.OnClick();
    engine.createObject("RewardCheck").addComponent<AdMobRewardCheck>().OnApplicationPause(true);
    frames(2);
    EXPECT_FALSE(button.activeSelf());
    // The advert scene is never started in this test, so any load recorded here would have come
    // from the rewarded pieces.
    EXPECT_TRUE(source->loadsStarted.empty());
}

}  // namespace
