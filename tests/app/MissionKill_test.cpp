// The game ended during a mission, by SIGKILL or by the engine's quit
// (SIGTERM), at random moments of a player taking the van mission over and
// over: afterwards "LastCarName" names the player's own car, never the van,
// every reward is in the store exactly once, and the next launch of the open
// world pays nothing and remembers the player's car.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/MissionGoal.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using apptest::GameProcess;

constexpr int kStartBalance = 500;

// The van mission's reward, as the scene pays it.
int vanReward(const std::string& database) {
    auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(database));
    engine->loadScene(engine->sceneIndex("Gameplay_2"));
    engine->step(1.0f / 60.0f);
    for (const MissionGoal* goal : engine->findComponents<MissionGoal>())
        if (goal->missionId == "van_harbour") return goal->reward;
    return 0;
}

struct Ending {
    const char* name;
    int signal;
};

class MissionKill : public ::testing::TestWithParam<Ending> {};

TEST_P(MissionKill, TheNextLaunchRemembersThePlayersCarAndEveryRewardOnce) {
    engine::test::ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::string database = directory.file("prefs.sqlite");
    engine::openSqlitePreferenceStore(database)->setInt(PreferenceKeys::Currency, kStartBalance);
    const int reward = vanReward(database);
    ASSERT_GT(reward, 0);

    std::mt19937 random(20261225u + static_cast<unsigned>(GetParam().signal));
    int paid = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameProcess player({MISSION_PLAYER_PATH, database});
        ASSERT_TRUE(player.running());
        // Some rounds end right after a mission car came out, others at a
        // random moment of the drive, others after one or more rewards.
        const int missions = 1 + static_cast<int>(random() % 3);
        ASSERT_TRUE(player.waitForOutput("started", missions));
        usleep(static_cast<useconds_t>(random() % 150000));
        player.signal(GetParam().signal);
        const int status = player.finish();
        if (GetParam().signal == SIGTERM) {
            EXPECT_EQ(status, 0) << "the engine's quit ends it cleanly";
        }
        const int seenPaid = player.occurrences("paid");

        auto store = engine::openSqlitePreferenceStore(database);
        EXPECT_EQ(store->getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar");
        const int balance = store->getInt(PreferenceKeys::Currency);
        // A reward paid just before the end may not have been reported yet.
        EXPECT_TRUE(balance == kStartBalance + reward * (paid + seenPaid) ||
                    balance == kStartBalance + reward * (paid + seenPaid + 1))
            << "balance " << balance << " after " << paid + seenPaid << " reported rewards";
        paid = (balance - kStartBalance) / reward;
    }
    EXPECT_GT(paid, 0) << "rounds that took a second mission had finished the first";

    // The next launch: the open world starts over, nothing is paid again.
    auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(database));
    const int before = engine->preferences().getInt(PreferenceKeys::Currency);
    engine->loadScene(engine->sceneIndex("Gameplay_2"));
    engine->runFrames(300, 1.0f / 60.0f);
    EXPECT_EQ(engine->preferences().getInt(PreferenceKeys::Currency), before);
    EXPECT_EQ(engine->preferences().getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar");
    ASSERT_NE(CarMemoryManager::Instance(), nullptr);
    EXPECT_FALSE(CarMemoryManager::Instance()->IsMissionRunning());
}

INSTANTIATE_TEST_SUITE_P(Endings, MissionKill,
                         ::testing::Values(Ending{"Killed", SIGKILL}, Ending{"Quit", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
