// A writer process is killed with SIGKILL at random points while it writes;
// every write it had reported as returned must be in the file afterwards,
// with its exact value.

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

extern char** environ;

namespace engine::test {
namespace {

// The writer program, running, with its stdout on a pipe to us.
class WriterProcess {
public:
    WriterProcess(const std::string& databasePath, int firstIndex) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string first = std::to_string(firstIndex);
        char* argv[] = {const_cast<char*>(PREFS_WRITER_PATH), const_cast<char*>(databasePath.c_str()),
                        const_cast<char*>(first.c_str()), nullptr};
        if (posix_spawn(&pid_, PREFS_WRITER_PATH, &actions, nullptr, argv, environ) != 0) pid_ = -1;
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
        WriterProcess writer(path, lastAcknowledged + 1);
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
        for (int i = 0; i <= lastAcknowledged; ++i) {
            const Entry expected = killTestEntry(i);
            const auto found = byKey.find(expected.key);
            ASSERT_NE(found, byKey.end()) << "acknowledged write " << i << " was lost";
            expectSameEntries({found->second}, {expected});
            byKey.erase(found);
        }
        // At most the write in flight at the kill may have landed as well.
        ASSERT_LE(byKey.size(), 1u);
        if (!byKey.empty()) expectSameEntries({byKey.begin()->second}, {killTestEntry(lastAcknowledged + 1)});
    }
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

}  // namespace
}  // namespace engine::test
