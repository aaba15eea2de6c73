// The SQLite store's dealings with its file: creating it, recovering from a
// broken one, failing writes and stored values it did not write.

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/EntryExpectations.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary. A file that cannot be opened gives an empty string and no error,
// so comparing the result with non-empty bytes also fails when the file is gone.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the bytes are
// in the file before the caller opens a store on it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, so a failing case can be repeated. Callers pass
// different seeds to keep a database, its -wal and its -shm distinguishable.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Runs SQL on the file with a connection of its own, as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper but not from the test that called it; the test goes
    // on with the failure recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The bytes of a healthy store big enough to span several pages.
std::string healthyDatabaseBytes(const ScratchDirectory& directory) {
    // The 400 values of 100 characters come to 40,000 bytes, about ten pages of 4096, so callers
    // can cut or overwrite the file well past its first pages. The inner scope ends the
    // transaction and closes the store before the file is read.
    const std::string path = directory.file("healthy.sqlite");
    {
        auto store = openSqlitePreferenceStore(path);
        PreferenceTransaction transaction(*store);
        for (int i = 0; i < 400; ++i) store->setString("entry" + std::to_string(i), std::string(100, 'x'));
        transaction.commit();
    }
    return readFile(path);
}

// A database of some other program that happens to use the same table name.
std::string foreignDatabaseBytes(const ScratchDirectory& directory) {
    const std::string path = directory.file("foreign.sqlite");
    // The result is a sound SQLite file whose table has one column, so a check of the file format
    // alone would accept it; only the shape of the table gives it away.
    runSql(path, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');");
    return readFile(path);
}

class SqliteStoreFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works in a folder that was
    // not created.
    void SetUp() override { ASSERT_TRUE(directory_.created()); }

    // Must stay declared before path_, whose initializer calls file() on it.
    ScratchDirectory directory_;
    const std::string path_ = directory_.file("prefs.sqlite");
    LogCapture log_;
};

TEST_F(SqliteStoreFile, CreatesMissingFoldersAndKeepsWritesAcrossSessions) {
    const std::string nested = directory_.file("a/b/prefs.sqlite");
    // The store is a temporary and closes at the end of the statement, so the next line reads
    // through a second session and not from memory of the first.
    openSqlitePreferenceStore(nested)->setInt("coins", 120);
    EXPECT_EQ(openSqlitePreferenceStore(nested)->getInt("coins"), 120);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqliteStoreFile, NanStaysNan) {
    // SQLite turns a NaN bound as a double into NULL, so this value needs care to survive the
    // round trip. The default of 1.0f below is not NaN, so a value lost on the way fails the test.
    openSqlitePreferenceStore(path_)->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(openSqlitePreferenceStore(path_)->getFloat("volume", 1.0f)));
}

// The files an unusable store leaves behind, by suffix ("" is the database).
using Files = std::map<std::string, std::string>;

struct CorruptFileCase {
    const char* name;
    // Builds the files' contents. It gets the scratch folder because some cases first create a
    // real database there, under names that do not collide with prefs.sqlite.
    std::function<Files(const ScratchDirectory&)> make;
};

class SqliteCorruptFile : public SqliteStoreFile, public ::testing::WithParamInterface<CorruptFileCase> {};

// SQLite's default page size. The cases use it as a byte offset: 3 * kPage + 100 is 12,388 bytes,
// which ends a database in the middle of its fourth page.
constexpr std::size_t kPage = 4096;

const CorruptFileCase kCorruptFiles[] = {
    {"RandomBytes", [](const ScratchDirectory&) { return Files{{"", randomBytes(3 * kPage, 1)}}; }},
    {"TextFile", [](const ScratchDirectory&) { return Files{{"", "player=Ivan\ncoins=100\n"}}; }},
    {"TruncatedDatabase",
     [](const ScratchDirectory& d) { return Files{{"", healthyDatabaseBytes(d).substr(0, 3 * kPage + 100)}}; }},
    {"PagesOverwritten",
     [](const ScratchDirectory& d) {
         // The random bytes are exactly as long as what they replace, so the file keeps its size
         // and the damage shows only in the content of the pages.
         std::string bytes = healthyDatabaseBytes(d);
         // The header and schema page survive; the table's pages do not.
         bytes.replace(kPage, bytes.size() - kPage, randomBytes(bytes.size() - kPage, 2));
         return Files{{"", bytes}};
     }},
    {"RandomBytesWithLogFiles",
     [](const ScratchDirectory&) {
         // Each file gets a seed of its own, so the comparison after the move would notice two of
         // them being swapped.
         return Files{{"", randomBytes(kPage, 3)}, {"-wal", randomBytes(kPage, 4)}, {"-shm", randomBytes(kPage, 5)}};
     }},
    {"ForeignTableOfTheSameName", [](const ScratchDirectory& d) { return Files{{"", foreignDatabaseBytes(d)}}; }},
};

// Runs one broken set of files through the whole recovery: the store reports it, moves every file
// to the .corrupt-1 name with its suffix kept, starts empty, and the replacement then works across
// a restart.
TEST_P(SqliteCorruptFile, IsReportedMovedAsideAndReplacedByAFreshStore) {
    const Files files = GetParam().make(directory_);
    // The empty suffix writes the database itself; the others land beside it under the names
    // SQLite would look for.
    for (const auto& [suffix, bytes] : files) writeFile(path_ + suffix, bytes);

    auto store = openSqlitePreferenceStore(path_);
    EXPECT_TRUE(log_.contains(path_ + " is corrupt or unreadable")) << ::testing::PrintToString(log_.texts());
    EXPECT_TRUE(log_.contains("moved it to " + path_ + ".corrupt-1"));
    for (const auto& [suffix, bytes] : files) {
        EXPECT_TRUE(fs::exists(path_ + ".corrupt-1" + suffix)) << suffix;
        // The -shm file is SQLite's scratch index, rebuilt by every reader.
        if (suffix == "-shm") continue;
        const std::string moved = readFile(path_ + ".corrupt-1" + suffix);
        // Not EXPECT_EQ: a failure would print kilobytes of binary.
        EXPECT_TRUE(moved == bytes) << path_ << ".corrupt-1" << suffix << " holds " << moved.size()
                                    << " bytes, not the original " << bytes.size();
    }
    EXPECT_TRUE(store->entries().empty());
    store->setString("name", "Гонщик");
    // Closes the replacement store, so the read below has to come from the file.
    store.reset();

    // Drops the messages about the corruption. What is logged from here on belongs to the second
    // launch, which must be silent because the broken file is out of the way.
    log_.clear();
    expectReadsBack(*openSqlitePreferenceStore(path_), stringEntry("name", "Гонщик"));
    EXPECT_TRUE(log_.lines().empty()) << ::testing::PrintToString(log_.texts());
}

// The case name becomes part of the test's name, so each name in the table must be unique and made
// of letters and digits. The same holds for the other suites here.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteCorruptFile, ::testing::ValuesIn(kCorruptFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Number 1 is taken by a database and number 2 by nothing but a -wal file. Taking 2 for the
// database would pair it with a log that is not its own, so the first number free for the whole
// set is 3.
TEST_F(SqliteStoreFile, CorruptFileTakesTheFirstNumberFreeForAllItsFiles) {
    writeFile(path_ + ".corrupt-1", "earlier");
    writeFile(path_ + ".corrupt-2-wal", "earlier log");
    const std::string garbage = randomBytes(kPage, 6);
    writeFile(path_, garbage);

    // The returned store is dropped at once, so it is closed before the files are compared.
    openSqlitePreferenceStore(path_);
    EXPECT_EQ(readFile(path_ + ".corrupt-3"), garbage);
    EXPECT_EQ(readFile(path_ + ".corrupt-1"), "earlier");
    EXPECT_EQ(readFile(path_ + ".corrupt-2-wal"), "earlier log");
}

TEST_F(SqliteStoreFile, UnusableFolderFallsBackToMemoryAndSaysSo) {
    writeFile(directory_.file("blocker"), "a file where a folder should be");
    // The parent of this path is a regular file, so the folder can neither be opened nor created,
    // even by root. File permissions would not stop root in this way.
    const std::string path = directory_.file("blocker/prefs.sqlite");

    auto store = openSqlitePreferenceStore(path);
    // The caller gets a working store even when no file can back it; the dereferences below depend
    // on that.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log_.contains(path));
    EXPECT_TRUE(log_.contains("will not persist"));
    store->setInt("coins", 5);
    EXPECT_EQ(store->getInt("coins"), 5);
}

// Lowers the largest file this process may write, as a full disk would
// stop it; lifted again when the object goes away.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error the store can handle. The handler is set before the
    // limit is lowered, so no write can meet the limit unprepared.
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Starts from the current limits and lowers just the soft one. The hard limit stays as it
        // was, since an unprivileged process could not raise it again in the destructor.
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// 262,144 bytes. The tests write strings of four times this, 1,048,576 bytes, which cannot fit in
// the file under the limit yet are exactly as long as a stored string may be.
constexpr std::size_t kFileSizeLimit = 256 * 1024;

TEST_F(SqliteStoreFile, RefusedWriteIsKeptAndLandsOnceTheFileAcceptsWrites) {
    const std::string livery(4 * kFileSizeLimit, 'x');
    auto store = openSqlitePreferenceStore(path_);
    // Puts an older value in the file before the limit applies, so the refused write is an
    // overwrite and falling back to "red" would be noticed.
    store->setString("livery", "red");
    {
        FileSizeLimit full(kFileSizeLimit);
        store->setString("livery", livery);
        EXPECT_EQ(store->getString("livery").size(), livery.size()) << "a kept write reads as written";
        EXPECT_TRUE(store->saveWarning().starts_with("Progress cannot be saved: ")) << store->saveWarning();
    }
    EXPECT_TRUE(log_.contains("could not write \"livery\" to " + path_)) << ::testing::PrintToString(log_.texts());
    // This small write after the limit is gone is what carries the kept livery to the file. The
    // warning must then clear, and both values must be there in the next session.
    store->setInt("coins", 7);
    EXPECT_EQ(store->saveWarning(), "");
    store.reset();

    auto next = openSqlitePreferenceStore(path_);
    EXPECT_EQ(next->getInt("coins"), 7);
    // Not EXPECT_EQ: a failure would print a megabyte.
    EXPECT_TRUE(next->getString("livery") == livery);
}

// The disk is full when the purchase commits: the group is kept and lands,
// whole, with the next write. A string over the size limit is refused at
// once, which discards the group.
struct FailedTransactionCase {
    const char* name;
    std::size_t liveryBytes;
    // Whether the group reaches the file in the end. If false, the values from before the
    // transaction must still stand and the discard must be logged.
    bool lands;
    const char* logged;
};

const FailedTransactionCase kFailedTransactions[] = {
    {"CommitToAFullDiskLandsLater", 4 * kFileSizeLimit, true,
     "could not commit a transaction writing \"coins\", \"livery\", \"owns.spoiler\""},
    {"OversizedStringDiscardsTheGroup", PreferenceStore::kMaxStringBytes + 1, false,
     "more than the 1048576 a stored string may hold"},
};

class SqliteFailedTransaction : public SqliteStoreFile,
                                public ::testing::WithParamInterface<FailedTransactionCase> {};

// Commits a purchase of three writes under the file size limit, then makes one ordinary write
// without it. The next session must see either all three or none, and the later write in both
// cases.
TEST_P(SqliteFailedTransaction, LandsTogetherOrNotAtAll) {
    const FailedTransactionCase& c = GetParam();
    auto store = openSqlitePreferenceStore(path_);
    store->setInt("coins", 100);
    {
        // Declared before the transaction, so the limit outlives it and the transaction also ends
        // on a full disk.
        FileSizeLimit full(kFileSizeLimit);
        PreferenceTransaction purchase(*store);
        store->setInt("coins", 40);
        store->setString("livery", std::string(c.liveryBytes, 'x'));
        // Comes after the string that may be refused. In the oversized case this write must vanish
        // too, although nothing is wrong with it.
        store->setInt("owns.spoiler", 1);
        purchase.commit();
    }
    EXPECT_TRUE(log_.contains(c.logged)) << ::testing::PrintToString(log_.texts());
    EXPECT_EQ(log_.contains("none of its writes were kept"), !c.lands);
    store->setInt("owns.rims", 1);
    store.reset();

    auto next = openSqlitePreferenceStore(path_);
    EXPECT_EQ(next->getInt("coins"), c.lands ? 40 : 100);
    // A discarded livery was never stored before, so it reads as the empty default with size 0.
    EXPECT_EQ(next->getString("livery").size(), c.lands ? c.liveryBytes : 0u);
    EXPECT_EQ(next->hasKey("owns.spoiler"), c.lands);
    EXPECT_EQ(next->getInt("owns.rims"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteFailedTransaction, ::testing::ValuesIn(kFailedTransactions),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows a store of this game never writes, as a hand edit or a bad disk might
// leave them: each reads as missing, with a warning, and stays in the file.
struct ForeignRowCase {
    const char* name;
    // Spliced into an INSERT after the name 'odd', so it must supply exactly two SQL values.
    const char* typeAndValue;  // SQL for the type and value columns
};

// In these rows type 0 is an int, 1 a float and 2 a string. 1099511627776 is 2 to the 40th, too
// big for a 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
const ForeignRowCase kForeignRows[] = {
    {"UnknownType", "9, 1"},
    {"IntStoredAsText", "0, 'twelve'"},
    {"IntOutOfRange", "0, 1099511627776"},
    {"FloatOutOfRange", "1, 1e300"},
    {"StringStoredAsBlob", "2, x'00ff'"},
};

class SqliteForeignRow : public SqliteStoreFile, public ::testing::WithParamInterface<ForeignRowCase> {};

TEST_P(SqliteForeignRow, ReadsAsMissingWithAWarningAndIsKept) {
    // Lets the store create the table first; the INSERT below needs it. The store is closed again
    // by the end of the statement.
    openSqlitePreferenceStore(path_)->setInt("good", 1);
    runSql(path_, std::string("INSERT INTO preferences VALUES ('odd', ") + GetParam().typeAndValue + ")");

    auto store = openSqlitePreferenceStore(path_);
    // Each getter must return the default it was given, whatever type the row claims. The defaults
    // differ from what a missing key gives without one, so they prove that the fallback was used.
    EXPECT_EQ(store->getInt("odd", -1), -1);
    EXPECT_EQ(store->getFloat("odd", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("odd", "none"), "none");
    expectSameEntries(store->entries(), {intEntry("good", 1)});
    EXPECT_TRUE(log_.contains("stored value of \"odd\" in " + path_));
    // hasKey still sees the row that entries() leaves out: the row is unreadable but has not been
    // deleted.
    EXPECT_TRUE(store->hasKey("odd"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteForeignRow, ::testing::ValuesIn(kForeignRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Another program's connection holding the file's write lock.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first
        // write and leave the file unlocked.
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        release();
        sqlite3_close(db_);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool held() const { return held_; }
    void release() {
        // The exchange clears the flag first, so a second call, such as the destructor's after an
        // explicit release, sends no second ROLLBACK.
        if (std::exchange(held_, false)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// How the kept payout finally reaches the file once the lock is gone.
struct LockedPayoutCase {
    const char* name;
    // Takes the pointer by reference so that the Close case can destroy the store; the test must
    // expect it to be null afterwards.
    std::function<void(std::unique_ptr<PreferenceStore>&)> afterRelease;
};

const LockedPayoutCase kLockedPayouts[] = {
    {"Flush", [](std::unique_ptr<PreferenceStore>& store) { store->flush(); }},
    {"NextWrite", [](std::unique_ptr<PreferenceStore>& store) { store->setInt("SelectedLevelIndex", 2); }},
    {"Close", [](std::unique_ptr<PreferenceStore>& store) { store.reset(); }},
};

class SqliteLockedPayout : public SqliteStoreFile, public ::testing::WithParamInterface<LockedPayoutCase> {};

// A payout of 27 on 500 is made while another connection holds the write lock. The store must read
// 527 at once, warn, and bring the 527 to the file by whichever route the case takes after the
// lock is gone.
TEST_P(SqliteLockedPayout, IsKeptWhileLockedAndArrivesAfterwards) {
    auto store = openSqlitePreferenceStore(path_);
    store->setInt("Currency", 500);
    {
        WriteLockHolder other(path_);
        ASSERT_TRUE(other.held());
        store->addInt("Currency", 27, 10000);
        EXPECT_EQ(store->getInt("Currency"), 527);
        // The part after the colon is SQLite's own message for a busy database.
        EXPECT_EQ(store->saveWarning(), "Progress cannot be saved: database is locked");
        EXPECT_TRUE(log_.contains("could not write \"Currency\" to " + path_))
            << ::testing::PrintToString(log_.texts());
    }
    GetParam().afterRelease(store);
    // Null in the Close case, where there is no store left to ask; the reset below then does
    // nothing.
    if (store) {
        EXPECT_EQ(store->saveWarning(), "");
    }
    store.reset();
    EXPECT_EQ(openSqlitePreferenceStore(path_)->getInt("Currency"), 527);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteLockedPayout, ::testing::ValuesIn(kLockedPayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// What a store the file cannot back right now must look like: the launch
// runs on memory with the warning, and the file keeps every byte.
void expectUntouchedFallback(const std::string& path, const std::string& bytesBefore) {
    EXPECT_TRUE(readFile(path) == bytesBefore) << path << " changed";
    // Being unable to use the file now is not corruption, so it must not have been moved aside.
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// A healthy store holding 5000 coins, closed.
std::string makeHealthyStore(const std::string& path) {
    // The temporary store is closed before the file is read, so the returned bytes are its settled
    // state and can be compared later.
    openSqlitePreferenceStore(path)->setInt("Currency", 5000);
    return readFile(path);
}

// Permissions the player's account lacks. Root ignores file modes, so a
// root test run drops to the "nobody" account in a child process.
struct PermissionCase {
    const char* name;
    fs::perms file;
    fs::perms folder;
};

// The read-only folder leaves the file itself writable but lets nothing be created beside it, such
// as a journal. With no permissions on the folder, even looking up the file fails.
const PermissionCase kPermissionCases[] = {
    {"UnreadableFile", fs::perms::none, fs::perms::all},
    {"ReadOnlyFolder", fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_read | fs::perms::owner_exec},
    {"InaccessibleFolder", fs::perms::owner_read | fs::perms::owner_write, fs::perms::none},
};

class SqliteWithoutPermission : public SqliteStoreFile, public ::testing::WithParamInterface<PermissionCase> {};

constexpr uid_t kNobody = 65534;

// The store is opened in a child process, because an account given up with setuid cannot be taken
// back. The child reports through its exit code: 0 if the store warned, 1 if it did not, 3 if the
// account could not be switched.
TEST_P(SqliteWithoutPermission, LeavesTheFileAndRunsOnMemoryWithAWarning) {
    const PermissionCase& c = GetParam();
    const std::string folder = directory_.file("profile");
    const std::string path = folder + "/prefs.sqlite";
    fs::create_directory(folder);
    const std::string before = makeHealthyStore(path);
    const bool root = getuid() == 0;
    if (root) {
        // The files must belong to the account the child switches to, or the owner bits in the
        // table would not apply to it.
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        for (const char* suffix : {"", ".lock"}) ASSERT_EQ(chown((path + suffix).c_str(), kNobody, kNobody), 0);
    }
    // The file comes before the folder: once the folder is closed off, a path inside it can no
    // longer be reached without root. Restoring below goes the other way round.
    fs::permissions(path, c.file);
    fs::permissions(folder, c.folder);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first; after setuid the process no longer has the right to
        // change it.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        auto store = openSqlitePreferenceStore(path);
        const bool warned = store->saveWarning().starts_with("Progress cannot be saved: ");
        // This payout must stay in memory. The parent checks that the file still holds the old
        // bytes.
        store->addInt("Currency", 27, 10000);
        // _exit skips destructors and the test framework's shutdown, so the child does not clean
        // up the scratch folder that the parent still uses.
        _exit(warned ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Restored before any check can return early, since both reading the file and removing the
    // scratch folder need access.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot switch to the unprivileged account " << kNobody;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store did not warn that progress cannot be saved";
    expectUntouchedFallback(path, before);
    EXPECT_EQ(openSqlitePreferenceStore(path)->getInt("Currency"), 5000) << "the next launch uses the file again";
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteWithoutPermission, ::testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A small tmpfs of its own, as a disk that can fill up or turn read-only.
class SmallDisk : public SqliteStoreFile {
protected:
    void SetUp() override {
        SqliteStoreFile::SetUp();
        fs::create_directory(mountPoint_);
        // Mounting needs privileges, so the tests are skipped where it is refused. TearDown runs
        // even then, which is why mounted_ is set only after success.
        if (mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full and read-only disk cases need one";
        mounted_ = true;
    }
    void TearDown() override {
        // A lazy unmount works even if a file on the disk is still open. It happens here, before
        // the fixture's scratch folder is destroyed.
        if (mounted_) umount2(mountPoint_.c_str(), MNT_DETACH);
    }

    // Writes a filler file until the disk refuses more.
    void fill() {
        std::FILE* filler = std::fopen((mountPoint_ + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        // The flush after each block pushes it out of the stdio buffer, so a full disk shows up at
        // once and ends the loop.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    void makeRoom() { fs::remove(mountPoint_ + "/filler"); }
    bool remountReadOnly() {
        // A remount changes the flags of the existing mount, so source and type are not needed.
        return mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    const std::string mountPoint_ = directory_.file("disk");
    // Hides the base fixture's path_, so the tests of this class work on the small disk. It must
    // follow mountPoint_, which it is built from.
    const std::string path_ = mountPoint_ + "/prefs.sqlite";
    bool mounted_ = false;
};

TEST_F(SmallDisk, FullDiskAtLaunchLeavesTheFileForTheNextLaunch) {
    const std::string before = makeHealthyStore(path_);
    fill();
    {
        auto store = openSqlitePreferenceStore(path_);
        EXPECT_EQ(store->getInt("Currency"), 5000) << "the player still sees the profile";
        // The 27 is lost with this session: the file must keep its bytes, and the next launch
        // reads 5000, not 5027.
        store->addInt("Currency", 27, 10000);
        EXPECT_TRUE(store->saveWarning().starts_with("Progress cannot be saved: ")) << store->saveWarning();
        EXPECT_TRUE(log_.contains("Progress cannot be saved: ")) << ::testing::PrintToString(log_.texts());
    }
    expectUntouchedFallback(path_, before);
    makeRoom();
    EXPECT_EQ(openSqlitePreferenceStore(path_)->getInt("Currency"), 5000) << "the next launch uses the file again";
}

TEST_F(SmallDisk, PayoutOnAFullDiskIsWrittenOnceThereIsRoom) {
    auto store = openSqlitePreferenceStore(path_);
    store->setInt("Currency", 5000);
    fill();
    store->addInt("Currency", 27, 10000);
    // 64 KiB is sixteen pages of 4096, so this write needs new space that the full disk cannot
    // give.
    store->setString("LastCarName", std::string(64 * 1024, 'n'));
    EXPECT_EQ(store->getInt("Currency"), 5027);
    EXPECT_TRUE(store->saveWarning().starts_with("Progress cannot be saved: ")) << store->saveWarning();
    makeRoom();
    store->flush();
    EXPECT_EQ(store->saveWarning(), "");
    store.reset();
    auto next = openSqlitePreferenceStore(path_);
    EXPECT_EQ(next->getInt("Currency"), 5027);
    EXPECT_EQ(next->getString("LastCarName").size(), 64u * 1024u);
}

TEST_F(SmallDisk, ReadOnlyDiskLeavesTheFileAndRunsOnMemoryWithAWarning) {
    const std::string before = makeHealthyStore(path_);
    // Done while no store is open, because the system refuses a read-only remount while a file
    // there is open for writing.
    if (!remountReadOnly()) GTEST_SKIP() << "cannot remount the tmpfs read-only: " << std::strerror(errno);
    {
        auto store = openSqlitePreferenceStore(path_);
        EXPECT_TRUE(store->saveWarning().starts_with("Progress cannot be saved: ")) << store->saveWarning();
        EXPECT_EQ(store->getInt("Currency"), 5000) << "the player still sees the profile";
        store->addInt("Currency", 27, 10000);
    }
    expectUntouchedFallback(path_, before);
}

}  // namespace
}  // namespace engine::test
