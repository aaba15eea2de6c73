// A purchase is one store transaction: a process buying and selling back
// cars, a spoiler and a neon colour is killed with SIGKILL at random moments,
// and afterwards every balance is exactly its start value less the prices of
// what is owned: nothing owned without its price taken, no price taken
// without the purchase, and a value-remembered purchase holds its value.

#include "GarageFixture.h"
#include "PurchaseKillCars.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace garagetest {
namespace {

// Runs the writer until it has reported `operations` finished operations, then kills it.
// False when it could not be started or stopped early.
bool runAndKill(const std::string& database, int operations) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = PURCHASE_WRITER_PATH, assets = showroomAssets(), path = database;
    char* argv[] = {program.data(), assets.data(), path.data(), nullptr};
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    int reported = 0;
    char buffer[256];
    while (started && reported < operations) {
        const ssize_t got = read(fds[0], buffer, std::min<std::size_t>(sizeof buffer, operations - reported));
        if (got <= 0) break;
        reported += static_cast<int>(got);
    }
    if (started) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return started && reported == operations;
}

TEST(PurchaseKill, OwnershipAndBalancesAgreeAfterEveryKill) {
    engine::test::ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::string database = directory.file("prefs.sqlite");
    std::mt19937 random(16);
    std::uniform_int_distribution<int> operationsBeforeKill(1, 300);
    int ownedAtSomeKill = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(runAndKill(database, operationsBeforeKill(random))) << "the writer did not run";

        auto store = engine::openSqlitePreferenceStore(database);
        int coins = kStartCoins, diamonds = kStartDiamonds;
        for (const KillTestPurchase& item : kKillTestPurchases) {
            if (!store->hasKey(item.ownershipKey)) continue;
            EXPECT_EQ(store->getInt(item.ownershipKey, 0), item.ownershipValue) << item.ownershipKey;
            ++ownedAtSomeKill;
            (item.currency == TX_API::Currency::Coins ? coins : diamonds) -= item.price;
        }
        EXPECT_EQ(store->getInt(PreferenceKeys::Currency, kStartCoins), coins);
        EXPECT_EQ(store->getInt(PreferenceKeys::Diamond, kStartDiamonds), diamonds);
    }
    EXPECT_GT(ownedAtSomeKill, 0) << "the kills all fell where nothing was owned";
}

}  // namespace
}  // namespace garagetest
