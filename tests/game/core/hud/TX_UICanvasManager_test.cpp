/*
 * Drives the gameplay HUD through the static race and drift events and reads back which panels are
 * active and what their texts say. Raising an event switches panels at once, so those checks need
 * no frame, while the running values, the clock and the combo bar are refreshed from the scorer
 * and the race manager as frames run. A test therefore writes the source values, runs a frame and
 * then compares. The running values appear only after a spawn event has handed the HUD its scorer.
 */
#include "HudFixture.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_Settings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace hudtest {
namespace {

using HudTest = HudFixture;

TEST_F(HudTest, StaysHiddenUntilTheRaceStartsThenFollowsPauseAndFinish) {
    // The canvas is switched through its enabled flag and the panels through their objects' active
    // flags, so both are checked.
    EXPECT_FALSE(hud->canvas->enabled());
    EXPECT_FALSE(shown(hud->gamePlayPanel));
    EXPECT_FALSE(shown(hud->gameOverPanel));
    EXPECT_FALSE(shown(hud->replayPanel));

    TX_GameplayManager::OnRaceStarted.raise();
    EXPECT_TRUE(hud->canvas->enabled());
    EXPECT_TRUE(shown(hud->gamePlayPanel));
    EXPECT_FALSE(shown(hud->gameOverPanel));

    TX_GameplayManager::OnRacePaused.raise(true);
    EXPECT_TRUE(shown(hud->optionsPanel));
    TX_GameplayManager::OnRacePaused.raise(false);
    EXPECT_FALSE(shown(hud->optionsPanel));

    TX_GameplayManager::OnRaceFinished.raise(scorer);
    EXPECT_FALSE(shown(hud->gamePlayPanel));
    EXPECT_TRUE(shown(hud->gameOverPanel));
}

TEST_F(HudTest, AFinishWhilePausedFillsTheResultPanelAndItCountsUpOnRealTime) {
    // The result adds the banked and the running points: 2000 + 500.4 = 2500.4, which reads 2500.
    // The distance of 341.5 rounds up to 342.
    scorer->totalDriftPoints = 2000.0f;
    scorer->currentDriftPoints = 500.4f;
    scorer->totalDriftCoins = 12.0f;
    scorer->currentDriftCoins = 0.6f;  // 12.6 coins read 13 $, though the payment truncates to 12
    scorer->totalDriftDistance = 341.5f;
    TX_GameplayManager::OnPlayerSpawned.raise(scorer);
    TX_GameplayManager::OnRaceStarted.raise();
    frames();
    // Game time stops before the finish, as in a pause, so anything on the result panel that
    // waited for game time would never move.
    engine.time().setTimeScale(0.0f);
    TX_GameplayManager::OnRacePaused.raise(true);

    TX_GameplayManager::OnRaceFinished.raise(scorer);

    EXPECT_TRUE(shown(hud->gameOverPanel));
    EXPECT_EQ(textOf(hud->totalAwardText[0]), "13 $");
    EXPECT_EQ(textOf(hud->totalDriftDistanceText[0]), "342 M");
    // "GetNumber" made the points' count widget take the number written at
    // the finish; it shows 0 until it counts.
    auto& count = *resultLabel("ResultPoints").getComponent<TX_CountAnimation>();
    // The widget already holds 2500 although the label reads 0, which shows that the text was
    // written before the number was taken from it.
    EXPECT_EQ(count.originalValue, 2500.0f);
    EXPECT_EQ(textOf(hud->totalPointsText[1]), "0");

    count.Count();
    frames(16);  // a quarter second of real time, game time frozen
    EXPECT_EQ(textOf(hud->totalPointsText[1]), "2500");
    EXPECT_TRUE(count.endedAnimation);
}

TEST_F(HudTest, ABankedDriftPopsUpTheRunTotal) {
    // With no running points the pop-up total is the banked value alone.
    scorer->totalDriftPoints = 1500.0f;
    scorer->currentDriftPoints = 0.0f;
    TX_GameplayManager::OnRaceStarted.raise();
    engine::SceneObject& popUp = *hud->totalPointsPanel;
    auto& animation = *popUp.getComponent<engine::UiAnimator>();
    TX_PlayerManager::OnDriftScoreAchieved.raise(scorer);
    // The pop-up's scale keys span 0.25 s, or 16 frames, so 8 frames leave it in mid-animation.
    // The time must be above 0 here, or the later check for 0 would prove no restart.
    frames(8);  // half way through the pop-up
    ASSERT_GT(animation.time(), 0.0f);

    scorer->totalDriftPoints = 2750.0f;
    TX_PlayerManager::OnDriftScoreAchieved.raise(scorer);

    EXPECT_TRUE(popUp.activeSelf());
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_EQ(animation.time(), 0.0f);  // again from the start
    EXPECT_EQ(textOf(hud->totalPointsText[0]), "2750");
}

TEST_F(HudTest, ShowsTheScorersRunningValuesAfterEachFrame) {
    TX_API::AddDiamond(7);
    // 1234.5 reads 1235, so the points are rounded and not cut off.
    scorer->currentDriftPoints = 1234.5f;
    scorer->totalDriftCoins = 40.0f;
    scorer->currentDriftCoins = 3.7f;  // not banked: not shown
    scorer->currentMP = 10;
    TX_GameplayManager::OnPlayerSpawned.raise(scorer);
    frames();

    EXPECT_EQ(textOf(hud->currentPoints), "1235");
    EXPECT_EQ(textOf(hud->currentCoins), "40");
    EXPECT_EQ(textOf(hud->currentMP), "10 X");
    EXPECT_EQ(textOf(hud->totalDiamonds), std::to_string(TX_API::GetDiamond()));
}

// The diamond read-out is kept between frames, so every way the stored
// balance can change must reach it by the next frame: a reward, a purchase,
// a write straight to the store, an abandoned purchase and another profile.
TEST_F(HudTest, TheDiamondBalanceFollowsEveryWriteToTheProfile) {
    struct BalanceWrite {
        const char* name;
        std::function<void()> write;
        int expected;
    };
    // The steps build on each other and their order matters: 0 + 100 = 100, 100 - 40 = 60, then 75
    // is written directly, stays 75 after the abandoned purchase, and the new profile brings 3.
    const BalanceWrite writes[] = {
        {"Reward", [] { TX_API::AddDiamond(100); }, 100},
        {"Purchase", [] { TX_API::Purchase("OwnedColor3", TX_API::Currency::Diamonds, 40); }, 60},
        {"StoreWrite", [this] { store().setInt(PreferenceKeys::Diamond, 75); }, 75},
        {"AbandonedPurchase",
         [this] {
             // The transaction ends with this scope without a commit, which takes the 5 back to
             // 75. The frame inside it runs while the 5 is pending, so a HUD that kept that value
             // would fail the check after the next frame.
             engine::PreferenceTransaction purchase(store());
             store().setInt(PreferenceKeys::Diamond, 5);
             frames();
         },
         75},
        {"AnotherProfile",
         [this] {
             auto profile = engine::makeMemoryPreferenceStore();
             profile->setInt(PreferenceKeys::Diamond, 3);
             // Replaces the whole store, so the balance changes without any write to the store the
             // HUD was reading before.
             engine.setPreferences(std::move(profile));
         },
         3},
    };
    // Starts from a known balance, whatever the store held, so that the sums in the table hold.
    store().setInt(PreferenceKeys::Diamond, 0);
    TX_GameplayManager::OnPlayerSpawned.raise(scorer);
    frames();
    EXPECT_EQ(textOf(hud->totalDiamonds), "0");
    for (const BalanceWrite& w : writes) {
        SCOPED_TRACE(w.name);
        w.write();
        frames();
        EXPECT_EQ(textOf(hud->totalDiamonds), std::to_string(w.expected));
    }
}

TEST_F(HudTest, ShowsNothingWithoutAScorer) {
    // A marker text: it survives only if the HUD leaves the label alone, both before any spawn and
    // after a spawn without a scorer.
    hud->currentPoints->text = "authored";
    frames();
    EXPECT_EQ(textOf(hud->currentPoints), "authored");

    TX_GameplayManager::OnPlayerSpawned.raise(nullptr);  // a car template without a scorer
    frames();
    EXPECT_EQ(textOf(hud->currentPoints), "authored");

    // The result panel has to open even when there are no results to fill in.
    TX_GameplayManager::OnRaceFinished.raise(nullptr);
    EXPECT_TRUE(shown(hud->gameOverPanel));
}

TEST_F(HudTest, TheComboBarFillsTowardsScoringAndThePanelShowsOnlyAboveIt) {
    const float driftTime = TX_Settings::Instance()->driftTime;
    TX_GameplayManager::OnPlayerSpawned.raise(scorer);
    // The fill is the timer divided by driftTime and stops at 1. At exactly driftTime the bar is
    // full but the panel still hidden; it needs a timer above that. The last case drops back to
    // half, so the panel must also hide again.
    const struct {
        float timer;
        float fill;
        bool panelShown;
    } cases[] = {
        {0.0f, 0.0f, false},
        {driftTime / 2.0f, 0.5f, false},
        {driftTime, 1.0f, false},
        {driftTime + 0.5f, 1.0f, true},
        {driftTime + 1.5f, 1.0f, true},
        {driftTime / 2.0f, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        scorer->totalDriftTime = c.timer;
        frames();
        EXPECT_EQ(hud->comboSlider->value(), c.fill);
        EXPECT_EQ(shown(hud->currentPointsPanel), c.panelShown);
    }
}

TEST_F(HudTest, TheClockReadsMinutesSecondsAndHundredths) {
    TX_GameplayManager::OnPlayerSpawned.raise(scorer);
    // Hundredths are cut off, not rounded: 59.999 reads 00:59:99, where rounding would give
    // 01:00:00. 100 s splits into 1 minute and 40 seconds.
    const struct {
        float timer;
        const char* reads;
    } cases[] = {
        {100.0f, "01:40:00"}, {59.999f, "00:59:99"}, {65.5f, "01:05:50"}, {0.05f, "00:00:05"},
        {-1.0f, ""},  // a FreeRide race has no clock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        // The race manager is disabled, so it does not run the timer on and the frame shows
        // exactly this value.
        race->currentTimer = c.timer;
        frames();
        EXPECT_EQ(textOf(hud->countDown), c.reads);
    }
}

TEST_F(HudTest, ListensOnlyWhileEnabled) {
    // The events are static and may have other listeners, so the test compares counts taken before
    // and after instead of expecting fixed numbers.
    const auto counts = [] {
        return std::array{TX_GameplayManager::OnPlayerSpawned.subscriberCount(),
                          TX_GameplayManager::OnRaceStarted.subscriberCount(),
                          TX_GameplayManager::OnRaceFinished.subscriberCount(),
                          TX_GameplayManager::OnRacePaused.subscriberCount(),
                          TX_PlayerManager::OnDriftScoreAchieved.subscriberCount()};
    };
    const auto listening = counts();

    hud->setEnabled(false);
    const auto deaf = counts();
    // One fewer on each event means that the HUD held exactly one subscription to each and gave it
    // up.
    for (std::size_t i = 0; i < listening.size(); ++i) EXPECT_EQ(deaf[i] + 1, listening[i]) << "event " << i;
    TX_GameplayManager::OnRaceStarted.raise();
    EXPECT_FALSE(hud->canvas->enabled());

    hud->setEnabled(true);
    // Equal counts rule out a handler lost or added twice by switching off and on.
    EXPECT_EQ(counts(), listening);
    TX_GameplayManager::OnRaceStarted.raise();
    EXPECT_TRUE(hud->canvas->enabled());
}

TEST_F(HudTest, TheRaceManagersReplaySwapsTheResultPanelForTheReplayPanel) {
    // Brings the result panel up first, so that its absence after the replay call shows a real
    // swap.
    TX_GameplayManager::OnRaceFinished.raise(scorer);
    // Set by hand, as no race has run in this scene.
    race->record = true;

    hud->Replay();

    EXPECT_EQ(TX_UICanvasManager::Instance(), hud);
    EXPECT_FALSE(shown(hud->gameOverPanel));
    EXPECT_TRUE(shown(hud->replayPanel));
}

}  // namespace
}  // namespace hudtest
