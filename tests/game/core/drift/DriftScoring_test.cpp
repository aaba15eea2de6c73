// The drift scorer's frame update: when a drift counts, its build-up,
// scoring, grace and banking, the multiplier, and frames in which nothing may
// change.

#include "DriftFixture.h"

#include "engine/Event.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using drifttest::DriftFixture;
using drifttest::kFrameSeconds;

class DriftScoringTest : public DriftFixture {
protected:
    std::vector<TX_PlayerManager*> banked;
    engine::EventSubscription bankings{TX_PlayerManager::OnDriftScoreAchieved,
                                       [this](TX_PlayerManager* scorer) { banked.push_back(scorer); }};

    // The middle of a drift: the car has stopped drifting and the timer
    // stands at its limit, so the next frames are grace, not banking.
    void inGrace(float points, int multiplier) {
        scorer->currentDriftPoints = points;
        scorer->currentMP = multiplier;
        scorer->totalDriftTime = timerLimit();
    }
};

// ---- A whole drift ----------------------------------------------------------

struct DriftRun {
    const char* name;
    float kmh;
    int driftFrames;      // 0.25 s each; then the car stops until the drift is over
    float points;         // banked in the end
    int bankings;
    float maxTimer;       // the highest the drift timer stood
};

std::ostream& operator<<(std::ostream& out, const DriftRun& run) { return out << run.name; }

class DriftRunTest : public DriftScoringTest, public ::testing::WithParamInterface<DriftRun> {};

TEST_P(DriftRunTest, BuildsUpScoresAndIsBankedWhenTheTimerFallsBelowDriftTime) {
    const DriftRun& run = GetParam();
    hover();
    slide(run.kmh);
    float maxTimer = 0.0f;
    for (int i = 0; i < run.driftFrames; ++i) {
        frames(1);
        maxTimer = std::max(maxTimer, scorer->totalDriftTime);
        // Nothing scores before the timer reaches driftTime.
        if (scorer->totalDriftTime < settings->driftTime) {
            EXPECT_EQ(scorer->currentDriftPoints, 0.0f) << i;
        }
    }
    EXPECT_EQ(maxTimer, run.maxTimer);

    stop();
    const float pointsAtStop = scorer->currentDriftPoints;
    while (scorer->totalDriftTime >= settings->driftTime) {
        EXPECT_TRUE(banked.empty()) << "banked during the grace period";
        EXPECT_EQ(scorer->currentDriftPoints, pointsAtStop);
        frames(1);
    }
    frames(12);  // long enough for the timer to run out completely (3 s)

    EXPECT_EQ(scorer->totalDriftPoints, run.points);
    EXPECT_EQ(scorer->currentDriftPoints, 0.0f);
    EXPECT_EQ(scorer->totalDriftTime, 0.0f);
    EXPECT_EQ(scorer->currentMP, 2);
    EXPECT_EQ(static_cast<int>(banked.size()), run.bankings);
    if (!banked.empty()) {
        EXPECT_EQ(banked.front(), scorer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drifts, DriftRunTest,
    ::testing::Values(
        // The timer reaches driftTime (3 s) on frame 12, which scores: frames
        // 12 to 20 add 0.25 s x multiplier 2 each. It tops out at driftTime + 1.5.
        DriftRun{"ScoresAtExactly25Kmh", 25.0f, 20, 4.5f, 1, 4.5f},
        DriftRun{"NothingBelow25Kmh", 24.9f, 20, 0.0f, 0, 0.0f},
        DriftRun{"NothingFromABuildUpThatStopsShort", 25.0f, 11, 0.0f, 0, 2.75f},
        DriftRun{"ScoresTheFrameTheTimerReachesDriftTime", 25.0f, 12, 0.5f, 1, 3.0f}),
    [](const ::testing::TestParamInfo<DriftRun>& info) { return std::string(info.param.name); });

TEST_F(DriftScoringTest, DriftingAgainWithinTheGraceContinuesTheSameDrift) {
    hover();
    inGrace(1500.0f, 3);
    frames(3);  // timer 4.5 -> 3.75, still in grace
    slide(30.0f);
    frames(1);

    EXPECT_TRUE(banked.empty());
    EXPECT_EQ(scorer->currentDriftPoints, 1500.0f + kFrameSeconds * 3.0f);
    EXPECT_EQ(scorer->currentMP, 3);
    EXPECT_EQ(scorer->totalDriftTime, 4.0f);
}

TEST_F(DriftScoringTest, DriftDistanceGrowsOnEveryDriftingFrameAlsoDuringTheBuildUp) {
    hover();
    slide(36.0f);  // 10 m/s sideways
    frames(4);     // 1 s, all of it build-up

    EXPECT_EQ(scorer->currentDriftPoints, 0.0f);
    // Within one physics step (0.2 m) of the second's travel: a frame moves
    // the car by the whole steps it ran.
    const float distance = scorer->totalDriftDistance;
    EXPECT_NEAR(distance, 10.0f, 0.21f);

    stop();
    frames(4);
    EXPECT_EQ(scorer->totalDriftDistance, distance);
}

// ---- Points and coins of one scoring frame ------------------------------------

struct ScoringFrame {
    const char* name;
    float timeScale;
    float pointsBefore;
    float pointsAfter;
    float coinsAdded;
    float timerAfter;
};

TEST_F(DriftScoringTest, CoinsGrowByTheRunningPointsAndOnlyInFramesWithGameTime) {
    const ScoringFrame cases[] = {
        // 0.25 s x multiplier 2 x driftPointsMP 1 = 0.5 points; the running
        // total then reaches 500, and 500 / 1000 coins are added.
        {"a scoring frame", 1.0f, 499.5f, 500.0f, 0.5f, 4.25f},
        // Paused: no game time, so no points, no timer change and no coins.
        {"a paused frame", 0.0f, 500.0f, 500.0f, 0.0f, 4.0f},
    };
    hover();
    scorer->currentMP = 2;
    scorer->totalDriftTime = 4.0f;
    slide(40.0f);
    for (const ScoringFrame& frame : cases) {
        SCOPED_TRACE(frame.name);
        scorer->currentDriftPoints = frame.pointsBefore;
        scorer->totalDriftTime = std::min(scorer->totalDriftTime, 4.0f);
        const float coinsBefore = scorer->currentDriftCoins;
        engine.time().setTimeScale(frame.timeScale);
        frames(1);

        EXPECT_TRUE(car->driftingNow());
        EXPECT_EQ(scorer->currentDriftPoints, frame.pointsAfter);
        EXPECT_FLOAT_EQ(scorer->currentDriftCoins - coinsBefore, frame.coinsAdded);
        EXPECT_EQ(scorer->totalDriftTime, frame.timerAfter);
    }
    engine.time().setTimeScale(1.0f);
}

// ---- Banking ---------------------------------------------------------------------

TEST_F(DriftScoringTest, BankingRoundsTheCoinsHalvesToEven) {
    struct Case {
        float coins;
        float banked;
    };
    const Case cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {0.5f, 0.0f}, {1.49f, 1.0f}, {2.51f, 3.0f}, {0.0225f, 0.0f}};
    hover();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        banked.clear();
        const float totalBefore = scorer->totalDriftCoins;
        scorer->currentDriftPoints = 100.0f;
        scorer->currentDriftCoins = c.coins;
        scorer->totalDriftTime = 0.0f;  // below driftTime: the next frame banks
        frames(1);

        EXPECT_EQ(scorer->totalDriftCoins - totalBefore, c.banked);
        EXPECT_EQ(scorer->currentDriftCoins, 0.0f);
        EXPECT_EQ(scorer->currentDriftPoints, 0.0f);
        ASSERT_EQ(banked.size(), 1u);
        EXPECT_EQ(banked.front(), scorer);
    }
    EXPECT_EQ(scorer->totalDriftPoints, 100.0f * std::size(cases));
}

// ---- The multiplier ------------------------------------------------------------------

TEST_F(DriftScoringTest, TheMultiplierFollowsTheTableAndKeepsItsValueBetweenRows) {
    struct Case {
        float points;
        int before;
        int after;
    };
    const Case cases[] = {
        {0.0f, 5, 2},        {999.0f, 5, 2},    {1000.0f, 2, 3},  {2999.0f, 3, 3},  // k = 2 is no row
        {3000.0f, 3, 4},     {4999.0f, 4, 4},   {5000.0f, 4, 5},  {9999.0f, 5, 5},
        {10000.0f, 5, 6},    {19999.0f, 6, 6},  {20000.0f, 6, 10}, {55000.0f, 10, 10},
        {4200.0f, 3, 3},  // one frame from k = 2 straight to k = 4 skips the row for 3
        {-1.0f, 7, 7},    // k = -1 is no row
    };
    hover();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        inGrace(c.points, c.before);
        frames(1);
        EXPECT_EQ(scorer->currentMP, c.after);
    }
    EXPECT_TRUE(banked.empty());
}

// ---- Frames that change nothing ---------------------------------------------------------

TEST_F(DriftScoringTest, NothingChangesWhileTheCarIsNotControllableOrNoRaceRuns) {
    struct Case {
        const char* name;
        bool controllable;
        bool raceManager;
    };
    const Case cases[] = {{"not controllable", false, true}, {"no race manager", true, false}};
    hover();
    slide(40.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->canControl = c.controllable;
        if (!c.raceManager) {
            engine.destroy(*raceObject);
            frames(1);  // removed at the end of this frame
        }
        inGrace(200.0f, 2);
        scorer->totalDriftTime = 1.0f;  // would bank at once if the frame ran
        const engine::Vec3 lastPosition = scorer->lastPosition;
        const float distance = scorer->totalDriftDistance;
        frames(2);

        EXPECT_EQ(scorer->currentDriftPoints, 200.0f);
        EXPECT_EQ(scorer->totalDriftTime, 1.0f);
        EXPECT_EQ(scorer->totalDriftDistance, distance);
        EXPECT_EQ(scorer->lastPosition, lastPosition);
        EXPECT_TRUE(banked.empty());
    }
}

TEST_F(DriftScoringTest, ScoringSwitchedOffLetsTheRunningDriftRunDownAndBank) {
    hover();
    slide(40.0f);
    inGrace(300.0f, 2);
    scorer->canScore = false;
    frames(7);  // 4.5 -> 2.75: banked on the frame the timer drops below 3

    EXPECT_EQ(scorer->totalDriftPoints, 300.0f);
    EXPECT_EQ(scorer->totalDriftDistance, 0.0f);
    EXPECT_EQ(banked.size(), 1u);
}

}  // namespace
