// What every preference store backend promises, run against each of them.
// Every check reads through a reopened store, so a backend that only
// appeared to keep a write fails here.

#include "engine/Log.h"
#include "engine/prefs/KeptPreferenceRead.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/EntryExpectations.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace engine::test {
namespace {

// Fixtures own a backend through a pointer to this base, hence the virtual destructor. A reference
// from store() must not be used after reopened(), which may have destroyed that store.
class Backend {
public:
    virtual ~Backend() = default;
    virtual PreferenceStore& store() = 0;
    // The store as the next session would see it.
    virtual PreferenceStore& reopened() = 0;
};

// There is no second session to open here, so reopened() hands back the same live object with its
// contents intact.
class MemoryBackend final : public Backend {
public:
    PreferenceStore& store() override { return *store_; }
    PreferenceStore& reopened() override { return *store_; }

private:
    std::unique_ptr<PreferenceStore> store_ = makeMemoryPreferenceStore();
};

class SqliteBackend final : public Backend {
public:
    PreferenceStore& store() override { return *store_; }
    PreferenceStore& reopened() override {
        // The old store has to go first: a profile has one owner, even within one process, so
        // opening the path while the old store lives would give a store that changes only memory.
        // References taken earlier dangle from here on.
        store_.reset();
        store_ = openSqlitePreferenceStore(path_);
        return *store_;
    }

private:
    // Member order matters: the folder exists before the path is built and the store opened, and
    // destruction runs backwards, closing the store before its folder is removed.
    ScratchDirectory directory_;
    std::string path_ = directory_.file("prefs.sqlite");
    std::unique_ptr<PreferenceStore> store_ = openSqlitePreferenceStore(path_);
};

struct BackendCase {
    const char* name;
    // A factory rather than a ready backend, so each test starts on an empty store of its own.
    std::function<std::unique_ptr<Backend>()> make;
};

class PreferenceStoreContract : public ::testing::TestWithParam<BackendCase> {
protected:
    PreferenceStore& store() { return backend_->store(); }
    PreferenceStore& reopened() { return backend_->reopened(); }

    // Declared before the backend, so the capture is in place while the store is opened and still
    // there when it closes.
    LogCapture log_;
    std::unique_ptr<Backend> backend_ = GetParam().make();
};

TEST_P(PreferenceStoreContract, EveryValueReadsBackExactlyWithItsOwnTypeOnly) {
    for (const Entry& entry : sampleEntries()) writeEntry(store(), entry);
    // Reopened once and kept for the whole loop, since each reopened() call closes and opens the
    // SQLite file again.
    PreferenceStore& next = reopened();
    for (const Entry& entry : sampleEntries()) expectReadsBack(next, entry);
    // expectReadsBack also reads every entry as the two types it does not have, so an empty log
    // shows that such reads pass without a warning.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_P(PreferenceStoreContract, MissingKeyGivesTheDefaults) {
    EXPECT_FALSE(store().hasKey("absent"));
    EXPECT_EQ(store().getInt("absent"), 0);
    EXPECT_EQ(store().getInt("absent", 12), 12);
    EXPECT_EQ(store().getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store().getString("absent", "fallback"), "fallback");
}

TEST_P(PreferenceStoreContract, EntriesListsEveryKeySortedByItsBytes) {
    std::vector<Entry> expected = sampleEntries();
    for (const Entry& entry : expected) writeEntry(store(), entry);
    // std::string compares chars as unsigned bytes, so the key that starts with a Cyrillic letter
    // (first byte 0xD0) belongs after all the ASCII keys.
    std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    expectSameEntries(reopened().entries(), expected);
}

TEST_P(PreferenceStoreContract, WritingAnotherTypeReplacesTheValue) {
    store().setInt("coins", 5);
    store().setString("coins", "five");
    expectReadsBack(reopened(), stringEntry("coins", "five"));
    // The string must take the int's place: a backend that kept one value per key and type would
    // list two entries.
    EXPECT_EQ(reopened().entries().size(), 1u);
}

// Setting the value a key holds writes nothing and leaves the revision; a
// value that only compares equal (0 after -0, 1.0 after 1) is written.
TEST_P(PreferenceStoreContract, OnlyTheVerySameValueGoesUnwritten) {
    store().setFloat("speed", -0.0f);
    store().setInt("count", 1);
    // Taken after both first writes, so that only the repeated ones below could move it.
    const std::uint64_t revision = store().revision();
    store().setFloat("speed", -0.0f);
    store().setInt("count", 1);
    EXPECT_EQ(store().revision(), revision);
    // 0.0f == -0.0f holds, so a store that compared with == would skip this write and still give
    // back the bits 0x80000000 instead of 0.
    store().setFloat("speed", 0.0f);
    store().setFloat("count", 1.0f);
    PreferenceStore& next = reopened();
    expectReadsBack(next, floatEntry("speed", 0.0f));
    expectReadsBack(next, floatEntry("count", 1.0f));
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store().setInt("a", 1);
    store().setInt("b", 2);
    store().deleteKey("a");
    // Deleting a key that does not exist must leave the other entries as they are.
    store().deleteKey("never-written");
    PreferenceStore& next = reopened();
    EXPECT_FALSE(next.hasKey("a"));
    EXPECT_EQ(next.getInt("a", 9), 9);
    expectReadsBack(next, intEntry("b", 2));
}

TEST_P(PreferenceStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (const Entry& entry : sampleEntries()) writeEntry(store(), entry);
    store().deleteAll();
    EXPECT_TRUE(reopened().entries().empty());
    // store() is asked for again because the reopening above replaced the SQLite store.
    store().setInt("after", 3);
    expectReadsBack(reopened(), intEntry("after", 3));
}

// addInt on what the key held before (nothing when `before` is empty).
struct AddCase {
    const char* name;
    std::function<void(PreferenceStore&)> before;
    int delta;
    int expected;
    // Whether addInt must log that it found a value of another type under the key.
    bool warns = false;
};

// The test passes 10000 as the missing value, so a missing key gives 10000 + 27 = 10027. A string
// counts as missing too and gives the same sum. Past the top of the range, 2147483647 + 1 becomes
// -2147483648, spelled as a subtraction because 2147483648 does not fit an int.
const AddCase kAddCases[] = {
    {"MissingKeyStartsFromTheMissingValue", [](PreferenceStore&) {}, 27, 10027},
    {"StoredIntIsAddedTo", [](PreferenceStore& s) { s.setInt("Currency", 500); }, -120, 380},
    {"OtherTypeIsReplacedWithAWarning", [](PreferenceStore& s) { s.setString("Currency", "lots"); }, 27, 10027,
     true},
    {"OverflowWrapsAround", [](PreferenceStore& s) { s.setInt("Currency", 2147483647); }, 1, -2147483647 - 1},
};

class PreferenceStoreAdd : public ::testing::TestWithParam<std::tuple<BackendCase, AddCase>> {
protected:
    LogCapture log_;
    std::unique_ptr<Backend> backend_ = std::get<0>(GetParam()).make();
};

TEST_P(PreferenceStoreAdd, AddsToTheStoredIntInOneStep) {
    const AddCase& c = std::get<1>(GetParam());
    c.before(backend_->store());
    backend_->store().addInt("Currency", c.delta, 10000);
    EXPECT_EQ(backend_->store().getInt("Currency"), c.expected);
    expectReadsBack(backend_->reopened(), intEntry("Currency", c.expected));
    // Comparing with c.warns checks both directions: the warning appears for the string case and
    // stays away for the others.
    EXPECT_EQ(log_.contains("\"Currency\" holds a string, not an integer"), c.warns);
}

TEST_P(PreferenceStoreContract, StringsUpToTheSizeLimitAreStoredLongerOnesRefused) {
    // Exactly the limit, which must still be accepted; one byte more, below, must not.
    const std::string longest(PreferenceStore::kMaxStringBytes, 'a');
    store().setString("fits", longest);
    // A short value goes in first, so the test can tell that a refused write leaves the previous
    // value rather than an empty or cut one.
    store().setString("tooLong", "short");
    store().setString("tooLong", longest + "a");
    EXPECT_TRUE(log_.contains("the string for \"tooLong\" is 1048577 bytes, more than the 1048576"))
        << ::testing::PrintToString(log_.texts());
    PreferenceStore& next = reopened();
    // Not EXPECT_EQ: a failure would print a megabyte.
    EXPECT_TRUE(next.getString("fits") == longest);
    EXPECT_EQ(next.getString("tooLong"), "short");
}

TEST_P(PreferenceStoreContract, SavesWithoutAWarning) { EXPECT_EQ(store().saveWarning(), ""); }

// A value kept with the store's revision (a balance the HUD shows every
// frame) must read what the store holds after any change to "coins", a
// transaction that showed a value and was then abandoned included, and
// after the profile is opened again; reads alone leave the revision.
struct KeptReadCase {
    const char* name;
    // The change also receives the kept read, so that a case can read through it halfway, while a
    // transaction is open.
    std::function<void(PreferenceStore&, KeptPreferenceRead<int>&)> change;
};

const KeptReadCase kKeptReadCases[] = {
    {"SetInt", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.setInt("coins", 9); }},
    {"AddInt", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.addInt("coins", -3, 0); }},
    {"ReplacedByAFloat", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.setFloat("coins", 1.5f); }},
    {"ReplacedByAString", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.setString("coins", "many"); }},
    {"DeleteKey", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.deleteKey("coins"); }},
    {"DeleteAll", [](PreferenceStore& s, KeptPreferenceRead<int>&) { s.deleteAll(); }},
    {"AbandonedTransactionThatWasShown",
     [](PreferenceStore& s, KeptPreferenceRead<int>& kept) {
         // The kept read picks up 9 inside the transaction, then t leaves scope uncommitted and
         // "coins" is 5 again. If the revision went back to a number under which 9 was kept, the
         // stale 9 would be served.
         PreferenceTransaction t(s);
         s.setInt("coins", 9);
         EXPECT_EQ(kept.get(s, [&s] { return s.getInt("coins"); }), 9);
     }},
};

TEST_P(PreferenceStoreContract, AValueKeptWithTheRevisionFollowsEveryChange) {
    for (const KeptReadCase& c : kKeptReadCases) {
        SCOPED_TRACE(c.name);
        store().setInt("coins", 5);
        // A new kept read for each case, so nothing carries over from the case before; "coins" is
        // likewise set back to 5.
        KeptPreferenceRead<int> kept;
        // The default of -1 differs from 5, so a deleted key or one that now holds another type
        // reads differently from the value kept earlier.
        const auto read = [this] { return store().getInt("coins", -1); };
        EXPECT_EQ(kept.get(store(), read), 5);
        const std::uint64_t revision = store().revision();
        EXPECT_EQ(store().getInt("coins"), 5);
        EXPECT_EQ(store().revision(), revision);

        c.change(store(), kept);
        EXPECT_EQ(kept.get(store(), read), store().getInt("coins", -1));
    }
    // Another session of the profile, even one at the closed store's
    // address, never carries a stamp that was handed out before.
    const std::uint64_t closed = store().revision();
    if (std::string_view(GetParam().name) == "Memory") return;  // no second session
    EXPECT_NE(reopened().revision(), closed);
}

// Before each transaction case the store holds changed=1 and removed="old";
// the case's writes (changeEverything) would leave changed=2, no "removed"
// and added="new". Either all of that lands or none of it.
void changeEverything(PreferenceStore& store) {
    store.setInt("changed", 2);
    store.deleteKey("removed");
    store.setString("added", "new");
    // A transaction sees its own writes.
    EXPECT_EQ(store.getInt("changed"), 2);
    EXPECT_FALSE(store.hasKey("removed"));
}

struct TransactionCase {
    const char* name;
    // Every transaction must end inside this call, because the test reopens the store right after
    // it.
    std::function<void(PreferenceStore&)> run;
    bool lands;
    bool warns = false;  // a committing scope learns that part of it was abandoned
};

const TransactionCase kTransactionCases[] = {
    {"Commit",
     [](PreferenceStore& s) {
         PreferenceTransaction t(s);
         changeEverything(s);
         t.commit();
     },
     true},
    {"LeaveScopeWithoutCommit",
     [](PreferenceStore& s) {
         PreferenceTransaction t(s);
         changeEverything(s);
     },
     false},
    {"ExceptionLeavesScope",
     [](PreferenceStore& s) {
         try {
             PreferenceTransaction t(s);
             changeEverything(s);
             // Unwinding destroys t before the handler runs, so the writes are already undone when
             // the exception is caught.
             throw std::runtime_error("purchase failed");
         } catch (const std::runtime_error&) {
         }
     },
     false},
    {"DeleteAllThenAbandon",
     [](PreferenceStore& s) {
         PreferenceTransaction t(s);
         // Abandoning has to bring back the entries that deleteAll removed, not just undo single
         // writes.
         s.deleteAll();
         changeEverything(s);
     },
     false},
    {"NestedBothCommit",
     [](PreferenceStore& s) {
         PreferenceTransaction outer(s);
         {
             PreferenceTransaction inner(s);
             changeEverything(s);
             inner.commit();
         }
         outer.commit();
     },
     true},
    {"InnerCommitDoesNotLandWhenOuterIsAbandoned",
     [](PreferenceStore& s) {
         // Scopes end in reverse order: the committed inner one first, then the outer one, whose
         // missing commit discards the inner writes too.
         PreferenceTransaction outer(s);
         PreferenceTransaction inner(s);
         changeEverything(s);
         inner.commit();
     },
     false},
    {"AbandonedInnerScopeDiscardsTheCommittedOuter",
     [](PreferenceStore& s) {
         PreferenceTransaction outer(s);
         s.setInt("changed", 2);
         {
             PreferenceTransaction inner(s);
             changeEverything(s);
         }
         // This commit cannot save anything: the inner scope was abandoned, so even the write made
         // before it is dropped and "changed" is 1 again. The caller learns of it from the log.
         outer.commit();
     },
     false, true},
    {"WritesAfterCommitLandOnTheirOwn",
     [](PreferenceStore& s) {
         PreferenceTransaction t(s);
         // t is still in scope during the writes below, but they are no longer part of it, and its
         // destructor must not undo them.
         t.commit();
         changeEverything(s);
     },
     true},
    {"TransactionAfterAnAbandonedNestedOneCommits",
     [](PreferenceStore& s) {
         {
             // Both scopes are abandoned, which undoes the 7. Any nesting depth or abandoned mark
             // left over from them would spoil the next transaction's commit.
             PreferenceTransaction outer(s);
             PreferenceTransaction inner(s);
             s.setInt("changed", 7);
         }
         PreferenceTransaction next(s);
         changeEverything(s);
         next.commit();
     },
     true},
};

class PreferenceTransactionContract
    : public ::testing::TestWithParam<std::tuple<BackendCase, TransactionCase>> {
protected:
    LogCapture log_;
    std::unique_ptr<Backend> backend_ = std::get<0>(GetParam()).make();
};

TEST_P(PreferenceTransactionContract, WritesLandTogetherOrNotAtAll) {
    const TransactionCase& c = std::get<1>(GetParam());
    backend_->store().setInt("changed", 1);
    backend_->store().setString("removed", "old");
    c.run(backend_->store());

    // Listed in key order, "added" < "changed" < "removed", because entries() is sorted and the
    // comparison goes by position.
    const std::vector<Entry> expected =
        c.lands ? std::vector<Entry>{stringEntry("added", "new"), intEntry("changed", 2)}
                : std::vector<Entry>{intEntry("changed", 1), stringEntry("removed", "old")};
    expectSameEntries(backend_->reopened().entries(), expected);
    EXPECT_EQ(log_.contains("none of its writes were kept"), c.warns);
}

// The names become part of the test names, and the revision test compares against "Memory" to skip
// its reopening step, so renaming that one changes what is checked.
const BackendCase kBackends[] = {
    {"Memory", [] { return std::make_unique<MemoryBackend>(); }},
    {"Sqlite", [] { return std::make_unique<SqliteBackend>(); }},
};

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// Every backend meets every case, 2 x 4 = 8 tests, with names such as Sqlite_OverflowWrapsAround.
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreAdd,
                         ::testing::Combine(::testing::ValuesIn(kBackends), ::testing::ValuesIn(kAddCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceTransactionContract,
                         ::testing::Combine(::testing::ValuesIn(kBackends), ::testing::ValuesIn(kTransactionCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace engine::test
