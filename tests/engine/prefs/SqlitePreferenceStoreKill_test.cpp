// The store against other processes: a writer process is killed with SIGKILL
// at random points while it writes, and every write it had reported as
// returned must be in the file afterwards, with its exact value; a running
// game owns its profile, and a killed one leaves no lock; two writers adding
// to one balance lose nothing.

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/EntryExpectations.h"
#include "tests/engine/prefs/KillTestSequence.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace engine::test {
namespace {

// The writer program, running with arguments, its stdout on a pipe to us and
// its stdin on input when that is given.
class WriterProcess {
public:
    explicit WriterProcess(std::vector<std::string> arguments, int input = -1) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        std::vector<char*> argv{const_cast<char*>(PREFS_WRITER_PATH)};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, PREFS_WRITER_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output_ = fds[0];
    }
    ~WriterProcess() {
        if (running()) killAndWait();
        if (output_ >= 0) close(output_);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool running() const { return pid_ > 0; }

    // The next acknowledged index; empty once the writer has gone.
    std::optional<int> nextAcknowledged() {
        std::size_t end;
        while ((end = pending_.find('\n')) == std::string::npos) {
            char buffer[4096];
            const ssize_t got = read(output_, buffer, sizeof buffer);
            if (got <= 0) return std::nullopt;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
        const int index = std::stoi(pending_.substr(0, end));
        pending_.erase(0, end + 1);
        return index;
    }

    // The exit code once it has ended on its own; -1 when a signal ended it.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // True when SIGKILL is what ended it (it did not exit on its own first).
    bool killAndWait() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

TEST(SqlitePreferenceStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::string path = directory.file("prefs.sqlite");
    LogCapture log;

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> acknowledgementsBeforeKill(1, 400);
    int lastAcknowledged = -1;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round resumes the sequence on the file the previous one was
        // killed in the middle of.
        WriterProcess writer({path, std::to_string(lastAcknowledged + 1)});
        ASSERT_TRUE(writer.running()) << "cannot start " << PREFS_WRITER_PATH;
        for (int wanted = acknowledgementsBeforeKill(random); wanted > 0; --wanted) {
            const auto index = writer.nextAcknowledged();
            ASSERT_TRUE(index) << "the writer stopped early";
            lastAcknowledged = *index;
        }
        ASSERT_TRUE(writer.killAndWait());
        // Lines already in the pipe are writes that returned before the kill.
        while (const auto index = writer.nextAcknowledged()) lastAcknowledged = *index;

        const std::vector<Entry> stored = openSqlitePreferenceStore(path)->entries();
        std::map<std::string, Entry> byKey;
        for (const Entry& entry : stored) byKey.emplace(entry.key, entry);
        // The purchases' charges, together with the entries they bought.
        const auto balance = byKey.find(kKillTestBalanceKey);
        const int balanceValue = balance != byKey.end() ? std::get<int>(balance->second.value) : kKillTestStartBalance;
        if (balance != byKey.end()) byKey.erase(balance);
        const bool inFlightLanded = byKey.count(killTestEntry(lastAcknowledged + 1).key) > 0;
        const int purchases = killTestPurchasesUpTo(lastAcknowledged + (inFlightLanded ? 1 : 0));
        EXPECT_EQ(balanceValue, kKillTestStartBalance - kKillTestPrice * purchases)
            << "a purchase's charge and its entry landed apart";
        for (int i = 0; i <= lastAcknowledged; ++i) {
            const Entry expected = killTestEntry(i);
            const auto found = byKey.find(expected.key);
            ASSERT_NE(found, byKey.end()) << "acknowledged write " << i << " was lost";
            expectSameEntries({found->second}, {expected});
            byKey.erase(found);
        }
        // At most the write in flight at the kill may have landed as well.
        ASSERT_LE(byKey.size(), 1u);
        if (!byKey.empty()) {
            expectSameEntries({byKey.begin()->second}, {killTestEntry(lastAcknowledged + 1)});
            // It is in the file: the next round resumes after it, so that a
            // purchase is not made twice.
            ++lastAcknowledged;
        }
    }
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

TEST(ProfileOwnership, ASecondCopyRunsOnMemoryAndAKilledOwnerLeavesNoLock) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::string path = directory.file("prefs.sqlite");
    LogCapture log;
    const std::string secondCopy = "Progress cannot be saved: another copy of the game is running on this profile";

    WriterProcess owner({path, "0"});
    ASSERT_TRUE(owner.running()) << "cannot start " << PREFS_WRITER_PATH;
    ASSERT_TRUE(owner.nextAcknowledged());
    {
        auto second = openSqlitePreferenceStore(path);
        EXPECT_EQ(second->saveWarning(), secondCopy);
        // It shows the profile as the owner has written it, and changes it in memory only.
        expectReadsBack(*second, killTestEntry(0));
        second->setInt("k0", -1);
    }
    EXPECT_TRUE(log.contains(secondCopy + " (" + path + ")")) << ::testing::PrintToString(log.texts());
    ASSERT_TRUE(owner.killAndWait());

    auto next = openSqlitePreferenceStore(path);
    EXPECT_EQ(next->saveWarning(), "") << "the killed owner's lock is gone";
    expectReadsBack(*next, killTestEntry(0));
    // Within one process, too, the profile has one owner.
    EXPECT_EQ(openSqlitePreferenceStore(path)->saveWarning(), secondCopy);
}

TEST(ConcurrentBalance, TwoWritersAddingAtOnceLoseNothing) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    const std::string path = directory.file("prefs.sqlite");
    openSqlitePreferenceStore(path)->setInt("Currency", 10000);
    constexpr int kAddsEach = 60;

    int start[2];
    ASSERT_EQ(pipe2(start, O_CLOEXEC), 0);
    WriterProcess first({"--add", path, std::to_string(kAddsEach)}, start[0]);
    WriterProcess second({"--add", path, std::to_string(kAddsEach)}, start[0]);
    close(start[0]);
    // Closing the signal's last write end releases both at the same moment.
    close(start[1]);
    ASSERT_TRUE(first.running() && second.running()) << "cannot start " << PREFS_WRITER_PATH;
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(second.wait(), 0);

    EXPECT_EQ(openSqlitePreferenceStore(path)->getInt("Currency"), 10000 + 2 * kAddsEach * 27);
}

}  // namespace
}  // namespace engine::test
