// The mediation layer against the test source: asynchronous loads, failures,
// the waterfall through sources, showing, hiding and closing, and the key
// check.

#include "ads/AdMediation.h"
#include "ads/TestAdSource.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads::AdKind;
using ads::AdMediation;
using ads::ShowStyle;
using ads::TestAdSource;

// Three runs of the sixteen hexadecimal digits give the 48 characters the key check asks for. The
// middle run is in upper case, so both cases have to be accepted.
constexpr std::string_view kKey = "0123456789abcdef0123456789ABCDEF0123456789abcdef";
// Rewarded video is left out, which lets a test check that a kind not asked for stays
// uninitialised.
constexpr AdKind kBoth = AdKind::Interstitial | AdKind::Banner;

// Keeps one entry per call, so the outer size counts the answers and an empty inner list means an
// answer without errors.
struct RecordingListener : ads::InitializationListener {
    std::vector<std::vector<std::string>> answers;
    void OnInitializationFinished(const std::vector<std::string>& errors) override { answers.push_back(errors); }
};

class AdMediationTest : public enginetest::EngineFixture {
protected:
    AdMediationTest() {
        engine.screen().setSize({1280.0f, 720.0f});
        auto owned = std::make_unique<TestAdSource>();
        source = owned.get();
        ads.addSource(std::move(owned));
    }

    // Initialised with auto-cache off for both kinds, as the game runs it.
    void initialise() {
        // Has to come before initialize, which starts the loads of auto-cached kinds itself.
        ads.setAutoCache(kBoth, false);
        ads.initialize(kKey, kBoth, &listener);
    }
    // A failed ASSERT here leaves just this helper, not the test that called it, so the test goes
    // on and may report further failures.
    void loadInterstitial() {
        ads.cache(AdKind::Interstitial);
        frames(2);
        ASSERT_TRUE(ads.isLoaded(AdKind::Interstitial));
    }

    AdMediation& ads = engine.install<AdMediation>(engine, ads::AdSettings{.closeDelaySeconds = 2.0f});
    TestAdSource* source = nullptr;
    RecordingListener listener;
};

// The request is made from a component's onStart, in the middle of a frame, so the test can tell
// an answer in the same frame from one in the next. Calling initialize between frames could not
// show the difference.
TEST_F(AdMediationTest, InitialisationIsAnsweredOnALaterFrameWithoutErrors) {
    engine.addScene("Plain", [](engine::Engine&) {});
    engine.loadScene(0);
    frames(1);
    struct Initialiser : engine::Component {
        AdMediation* ads = nullptr;
        RecordingListener* listener = nullptr;
        void onStart() override { ads->initialize(kKey, kBoth, listener); }
    };
    auto& initialiser = engine.createObject("Initialiser").addComponent<Initialiser>();
    initialiser.ads = &ads;
    initialiser.listener = &listener;
    frames(1);  // starts, and asks
    EXPECT_TRUE(listener.answers.empty()) << "answered in the frame of the request";
    frames(1);
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_TRUE(listener.answers[0].empty());
    EXPECT_TRUE(ads.isInitialized(AdKind::Banner));
    EXPECT_TRUE(ads.isInitialized(AdKind::Interstitial));
    EXPECT_FALSE(ads.isInitialized(AdKind::RewardedVideo));
}

TEST_F(AdMediationTest, AListenerGoneBeforeTheAnswerIsNotCalled) {
    auto gone = std::make_unique<RecordingListener>();
    ads.initialize(kKey, kBoth, gone.get());
    gone.reset();
    frames(3);  // would touch freed memory under the sanitizer
    // The listener is gone, so there is no result to compare; getting through the three frames is
    // the test.
    SUCCEED();
}

// One bad key and the label that becomes the last part of the test's name, which is why the labels
// hold letters only.
struct MalformedKey {
    const char* name;
    std::string key;
};

class MalformedKeyTest : public AdMediationTest, public ::testing::WithParamInterface<MalformedKey> {};

// Initialising twice separates the two reports: the listener is answered for each request, while
// the log gets a single line. Caching and showing after the refusal must start no load and put
// nothing on screen, even after 60 frames.
TEST_P(MalformedKeyTest, ReportsAnErrorLogsItOnceAndShowsNothing) {
    ads.initialize(GetParam().key, kBoth, &listener);
    ads.initialize(GetParam().key, kBoth, &listener);
    ads.cache(kBoth);
    EXPECT_FALSE(ads.show(ShowStyle::BannerTop));
    frames(60);
    EXPECT_FALSE(ads.show(ShowStyle::Interstitial));
    frames(1);

    ASSERT_EQ(listener.answers.size(), 2u);
    ASSERT_EQ(listener.answers[0].size(), 1u);
    EXPECT_NE(listener.answers[0][0].find("not 48 hexadecimal characters"), std::string::npos);
    int logged = 0;
    // The comparison adds 1 for a matching line and 0 for another, so the sum is the number of
    // matching lines.
    for (const std::string& line : log.texts()) logged += line.find("not 48 hexadecimal") != std::string::npos;
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(source->loadsStarted.empty());
    EXPECT_EQ(ads.banner(), nullptr);
    EXPECT_EQ(ads.interstitial(), nullptr);
}

// OneShort has 47 characters and OneLong 49, so their length is wrong. NotHex and Spaces replace
// the first digit and keep 48, so a check of the length alone would let them through.
INSTANTIATE_TEST_SUITE_P(Keys, MalformedKeyTest,
                         ::testing::Values(MalformedKey{"Empty", ""},
                                           MalformedKey{"OneShort", std::string(kKey.substr(1))},
                                           MalformedKey{"OneLong", std::string(kKey) + "a"},
                                           MalformedKey{"NotHex", "g" + std::string(kKey.substr(1))},
                                           MalformedKey{"Spaces", " " + std::string(kKey.substr(1))}),
                         [](const auto& info) { return info.param.name; });

// Auto-cache is on unless switched off, and the switch must be set before initialize. The first
// expectation runs before any frame, which shows that the banner's load starts inside the call.
TEST_F(AdMediationTest, AutoCacheLoadsEachKindAtInitialisationUnlessSwitchedOff) {
    ads.setAutoCache(AdKind::Interstitial, false);
    ads.initialize(kKey, kBoth, nullptr);
    EXPECT_EQ(source->loadsStarted, std::vector<AdKind>{AdKind::Banner});
    frames(2);
    EXPECT_TRUE(ads.isLoaded(AdKind::Banner));
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
}

// A load takes two steps: the source reports it in one frame and the mediation takes it over in
// the next. This is why tests with an instant source wait two frames.
TEST_F(AdMediationTest, ALoadNeverArrivesInTheFrameItWasReported) {
    initialise();
    ads.cache(AdKind::Interstitial);
    frames(1);  // the source reports its instant load in this frame's hook
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
    frames(1);
    EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
}

TEST_F(AdMediationTest, ASlowLoadArrivesFramesLater) {
    source->settings().loadDelaySeconds = 0.5f;
    initialise();
    int loadedEvents = 0;
    auto token = ads.loaded.subscribe([&](AdKind) { ++loadedEvents; });
    ads.cache(AdKind::Interstitial);
    ads.cache(AdKind::Interstitial);  // while loading: no second load
    // Twenty frames make 0.4 seconds, or 0.02 each, which stays short of the half-second load. Ten
    // more reach 0.6 and pass it.
    frames(20);                       // 0.4 s
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
    frames(10);  // 0.6 s
    EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(source->loadsStarted.size(), 1u);
    // The handler holds a reference to a local counter, while the mediation lives on in the
    // fixture, so it is removed before the counter goes out of scope.
    ads.loaded.unsubscribe(token);
}

TEST_F(AdMediationTest, AFailedLoadStaysFailedUntilTheNextCacheRequest) {
    ads.initialize(kKey, kBoth, nullptr);  // auto-cache on: it must not retry either
    // Set after initialize has started both loads and still in time, because the outcome is
    // settled in the frames that follow.
    source->failNextLoads(kBoth, 1, "timed out");
    frames(30);
    EXPECT_TRUE(ads.hasFailed(AdKind::Interstitial));
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
    EXPECT_EQ(source->loadsStarted.size(), 2u) << "one load per kind, no retry";
    EXPECT_TRUE(log.contains("no interstitial could be loaded (test: timed out)"));
    EXPECT_FALSE(ads.show(ShowStyle::Interstitial));

    // The failure was ordered for one load, so this explicit request succeeds and also clears the
    // failed state.
    ads.cache(AdKind::Interstitial);
    frames(2);
    EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
    EXPECT_FALSE(ads.hasFailed(AdKind::Interstitial));
}

// The first source has a fill rate of 0 and so delivers nothing. The second carries a different
// target, which lets the opened lists show which source served the advert.
TEST_F(AdMediationTest, AnUnfilledRequestFallsThroughToTheNextSource) {
    source->settings().fillRate = 0.0f;
    auto second = std::make_unique<TestAdSource>(ads::TestAdSettings{.creative = {.title = "Second", .target = "second"}});
    TestAdSource* backup = second.get();
    ads.addSource(std::move(second));
    initialise();
    ads.cache(AdKind::Interstitial);
    // Twice the usual two frames, to give each source its turn.
    frames(4);
    ASSERT_TRUE(ads.isLoaded(AdKind::Interstitial));
    ASSERT_TRUE(ads.show(ShowStyle::Interstitial));
    // A tap on the card opens it through the source that served it, and closes it.
    engine.findObject("AdInterstitial/Card")->getComponent<engine::Button>()->click();
    EXPECT_EQ(backup->opened, std::vector<std::string>{"second"});
    EXPECT_TRUE(source->opened.empty());
    EXPECT_EQ(ads.interstitial(), nullptr);
}

// The sources fail in different ways, one by its fill rate and one by an ordered failure. The
// reported text joins both reasons in the order the sources were added, each after its source's
// name.
TEST_F(AdMediationTest, EverySourceFailingReportsEachReason) {
    source->settings().fillRate = 0.0f;
    auto second = std::make_unique<TestAdSource>();
    second->failNextLoads(AdKind::Interstitial, 1, "offline");
    ads.addSource(std::move(second));
    initialise();
    std::string reason;
    auto token = ads.failedToLoad.subscribe([&](AdKind, const std::string& why) { reason = why; });
    ads.cache(AdKind::Interstitial);
    frames(4);
    EXPECT_EQ(reason, "test: no fill; test: offline");
    ads.failedToLoad.unsubscribe(token);
}

// Unlike a banner, which is loaded and shown later when asked for too early, an interstitial
// request that finds nothing ready is dropped.
TEST_F(AdMediationTest, AShowWithNothingLoadedShowsNothing) {
    initialise();
    EXPECT_FALSE(ads.show(ShowStyle::Interstitial));
    frames(2);
    EXPECT_EQ(ads.interstitial(), nullptr);
    EXPECT_EQ(engine.findObject("AdInterstitial", true), nullptr);
    EXPECT_TRUE(source->loadsStarted.empty()) << "a show does not cache an interstitial";
}

TEST_F(AdMediationTest, AnInterstitialCoversTheScreenAndCanBeClosedAfterItsDelay) {
    initialise();
    loadInterstitial();
    ASSERT_TRUE(ads.show(ShowStyle::Interstitial));
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial)) << "a shown interstitial is used up";
    // With auto-cache off nothing has replaced the used advert, so a second show has nothing to
    // offer.
    EXPECT_FALSE(ads.show(ShowStyle::Interstitial));

    const engine::SceneObject* backdrop = engine.findObject("AdInterstitial/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->getComponent<engine::Image>()->raycastTarget) << "input below waits for the close";
    const engine::UiRect covered = backdrop->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(covered.min, engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(covered.max, engine::Vec2(1280.0f, 720.0f));

    // The delay is real time: a paused game does not hold the player longer.
    engine.time().setTimeScale(0.0f);
    // The delay is 2.0 seconds: after 1.9 there is no button, and 0.2 more makes 2.1. Both waits
    // run with the time scale at 0, so a delay measured in game time would not end.
    seconds(1.9f);
    EXPECT_EQ(ads.closeButton(), nullptr);
    seconds(0.2f);
    ASSERT_NE(ads.closeButton(), nullptr);
    int closedEvents = 0;
    auto token = ads.closed.subscribe([&](AdKind kind) { closedEvents += kind == AdKind::Interstitial; });
    ads.closeButton()->getComponent<engine::Button>()->click();
    frames(1);
    EXPECT_EQ(ads.interstitial(), nullptr);
    EXPECT_EQ(engine.findObject("AdInterstitial", true), nullptr);
    EXPECT_EQ(closedEvents, 1);
    ads.closed.unsubscribe(token);
}

TEST_F(AdMediationTest, AnInterstitialCatchesEveryTapUntilItsCloseButtonIsPressed) {
    auto& pointer = engine.install<engine::PointerInput>(engine).pointer();
    engine::SceneObject& game = engine.createObject("Game");
    game.addComponent<engine::Canvas>();
    game.addComponent<engine::RectTransform>();
    engine::SceneObject& control = engine.createObject("Control", &game);
    auto& controlRect = control.addComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the control over its whole parent. A
    // tap anywhere on the canvas would therefore count as a game click if the interstitial let it
    // through.
    controlRect.anchorMin = {0.0f, 0.0f};
    controlRect.anchorMax = {1.0f, 1.0f};
    controlRect.sizeDelta = {0.0f, 0.0f};
    control.addComponent<engine::Image>();
    int gameClicks = 0;
    control.addComponent<engine::Button>().addListener([&] { ++gameClicks; });
    // Press and release both happen before the frame runs, so the whole tap has to be handled
    // within that one frame.
    auto tapAt = [&](engine::Vec2 point) {
        pointer.moveTo(point);
        pointer.press();
        pointer.release();
        frames(1);
    };

    initialise();
    loadInterstitial();
    ASSERT_TRUE(ads.show(ShowStyle::Interstitial));
    frames(1);
    tapAt({40.0f, 40.0f});  // on the backdrop, beside the card
    EXPECT_EQ(gameClicks, 0);
    EXPECT_NE(ads.interstitial(), nullptr) << "a tap beside the card neither closes nor opens it";
    seconds(2.1f);
    ASSERT_NE(ads.closeButton(), nullptr);
    tapAt(ads.closeButton()->getComponent<engine::RectTransform>()->screenRect().center());
    EXPECT_EQ(ads.interstitial(), nullptr);
    EXPECT_TRUE(source->opened.empty()) << "the close button is no tap on the advert";
    // The same point as the first tap, so the closed interstitial is what makes the difference.
    tapAt({40.0f, 40.0f});
    EXPECT_EQ(gameClicks, 1) << "the game gets its input back";
}

// Values outside the range are clamped rather than refused: 30 becomes 5 and -1 becomes 0.
TEST(AdMediationSettingsTest, TheCloseDelayIsAtMostFiveSeconds) {
    engine::Engine engine;
    EXPECT_EQ(AdMediation(engine, {.closeDelaySeconds = 30.0f}).closeDelaySeconds(), 5.0f);
    EXPECT_EQ(AdMediation(engine, {.closeDelaySeconds = -1.0f}).closeDelaySeconds(), 0.0f);
}

// The early show returns false but is remembered, and it also starts the load, since auto-cache is
// off. Ten frames are 0.2 seconds, enough for the 0.1 second load.
TEST_F(AdMediationTest, ABannerAskedForBeforeItLoadsAppearsAtTheTopOnceLoaded) {
    source->settings().loadDelaySeconds = 0.1f;
    initialise();
    EXPECT_FALSE(ads.show(ShowStyle::BannerTop));
    EXPECT_EQ(ads.banner(), nullptr);
    frames(10);
    ASSERT_NE(ads.banner(), nullptr);
    const engine::UiRect strip = engine.findObject("AdBanner/Strip")->getComponent<engine::RectTransform>()->screenRect();
    // Y grows upwards, so the top edge of the strip lies at the screen height of 720. Its left
    // edge is half of the width the banner leaves free, which centres it.
    EXPECT_EQ(strip.max.y, 720.0f);
    EXPECT_EQ(strip.min.y, 720.0f - AdMediation::kBannerSize.y);
    EXPECT_EQ(strip.min.x, (1280.0f - AdMediation::kBannerSize.x) / 2);
    EXPECT_TRUE(ads.show(ShowStyle::BannerTop)) << "already on screen";

    engine.findObject("AdBanner/Strip")->getComponent<engine::Button>()->click();
    EXPECT_EQ(source->opened, std::vector<std::string>{"test"});
    EXPECT_NE(ads.banner(), nullptr) << "a banner stays after a tap";

    ads.hide(AdKind::Banner);
    frames(1);
    EXPECT_EQ(ads.banner(), nullptr);
    EXPECT_EQ(engine.findObject("AdBanner", true), nullptr);
    ads.hide(AdKind::Banner);  // none shown: harmless
    frames(1);
}

// Asks for the banner when its scene starts, as the game's controller does.
struct BannerAsker : engine::Component {
    // The result of find is used without a null test, so the mediation must be installed before a
    // scene with this component starts.
    void onStart() override { engine().find<AdMediation>()->show(ShowStyle::BannerTop); }
};

// Both scenes ask for a banner on start. One frame after the change the old banner is gone and the
// new one still needs its 0.1 seconds; if removing the old one also dropped the new request, the
// last expectation would fail.
TEST_F(AdMediationTest, ASceneChangeTakesTheBannerAwayAndTheNextScenesStartBringsANewOne) {
    source->settings().loadDelaySeconds = 0.1f;  // the new scene's banner is not loaded when it asks
    for (const char* name : {"First", "Second"})
        engine.addScene(name, [](engine::Engine& e) { e.createObject("Asker").addComponent<BannerAsker>(); });
    initialise();  // auto-cache off: nothing loads before a show asks
    engine.loadScene(0);
    seconds(0.2f);
    ASSERT_NE(ads.banner(), nullptr);
    engine.loadScene(1);
    frames(1);
    EXPECT_EQ(ads.banner(), nullptr);
    EXPECT_EQ(engine.findObject("AdBanner", true), nullptr);
    seconds(0.2f);
    EXPECT_NE(ads.banner(), nullptr) << "the new scene's request outlives the old banner's removal";
}

// The first scene asks for a banner and the second does not. Auto-cache has another load under way
// when the scene changes, and its arrival must not be taken for a request to show.
TEST_F(AdMediationTest, ABannerLoadArrivingAfterASceneChangeStaysOffScreenUntilAsked) {
    source->settings().loadDelaySeconds = 0.1f;
    engine.addScene("Garage", [](engine::Engine& e) { e.createObject("Asker").addComponent<BannerAsker>(); });
    engine.addScene("Race", [](engine::Engine&) {});
    ads.initialize(kKey, AdKind::Banner, nullptr);  // auto-cache on: the next banner loads after each show
    engine.loadScene(0);
    seconds(0.2f);
    ASSERT_NE(ads.banner(), nullptr);
    engine.loadScene(1);  // while the next banner is loading
    seconds(0.5f);
    // Shows that the load did arrive; without this, the missing banner below could simply mean
    // that nothing had loaded.
    EXPECT_TRUE(ads.isLoaded(AdKind::Banner));
    EXPECT_EQ(ads.banner(), nullptr) << "the race asked for no banner";
}

}  // namespace
