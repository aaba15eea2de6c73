#pragma once
// Preferences in one SQLite database file: a single table
// (key TEXT PRIMARY KEY, type, value) holding ints, floats and UTF-8 strings.
// The whole table is read into the cache at open; reads never reach SQLite.
//
// Durability: the journal is a write-ahead log with synchronous=NORMAL. Each
// write outside a transaction is its own commit, appended to the -wal file
// with write(2) before the call returns. From then on the bytes belong to the
// kernel's page cache, so killing the game at any moment keeps every completed
// write; only a power cut or kernel crash could drop the latest commits, and
// even then the file stays consistent. Syncing every commit would cost a disk
// flush per write for no gain against the failure that matters (a killed
// process). A committed transaction is written as one SQLite transaction.
//
// A write SQLite refuses (busy after the busy timeout, full, I/O error) stays
// pending, in order: every later write, flush() and the close write the
// pending ones first, all in one SQLite transaction, so a group never lands
// in part. At close the store waits longer for a lock; what still cannot be
// written then is named in an error line.
//
// Not thread-safe: one thread owns the store, as with every scene object.

#include "engine/prefs/ProfileLock.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/TypedPreferenceStore.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class SqlitePreferenceStore final : public TypedPreferenceStore {
public:
    struct OpenError {
        std::string message;
        // SQLite says the file is no database or is damaged, or it holds a
        // table of this name in another shape: it will never open as it is.
        bool unusable = false;
    };

    // Opens (creating it when missing) and checks the database at path; the
    // parent folder must exist. Empty, with error filled in, when the file
    // cannot be used. Takes no profile lock: openSqlitePreferenceStore does.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, OpenError& error);
    ~SqlitePreferenceStore() override;

    void flush() override { writePending(); }
    std::string saveWarning() const override { return saveWarning_; }

    // Held until the connection has closed.
    void keepLock(ProfileLock lock) { lock_ = std::move(lock); }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;

    SqlitePreferenceStore(Connection db, std::string path);
    // Fills the cache from the table; false when it cannot be read.
    bool loadAll();

    void persist(std::vector<PreferenceWrite>&& writes) override;
    // Writes every pending write, together; true when none is left.
    bool writePending();
    bool execute(const PreferenceWrite& write);
    // What a failure to write the pending writes means, for the log.
    std::string describePending() const;

    bool transactionOpen() const { return sqlite3_get_autocommit(db_.get()) == 0; }

    std::optional<ProfileLock> lock_;  // declared first: released after the connection closes
    Connection db_;
    std::string path_;
    std::vector<PreferenceWrite> pending_;  // refused by SQLite so far, in order
    std::string saveWarning_;               // set while pending_ is not empty
    // Cached for the life of the connection.
    SqliteStatement list_;
    SqliteStatement upsert_;
    SqliteStatement add_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace engine
