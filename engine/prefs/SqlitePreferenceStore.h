#pragma once
// Preferences in one SQLite database file: a single table
// (key TEXT PRIMARY KEY, type, value) holding ints, floats and UTF-8 strings.
//
// Durability: the journal is a write-ahead log with synchronous=NORMAL. Each
// write outside a transaction is its own commit, appended to the -wal file
// with write(2) before the call returns. From then on the bytes belong to the
// kernel's page cache, so killing the game at any moment keeps every completed
// write; only a power cut or kernel crash could drop the latest commits, and
// even then the file stays consistent. Syncing every commit would cost a disk
// flush per write for no gain against the failure that matters (a killed
// process).
//
// Not thread-safe: one thread owns the store, as with every scene object.

#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/TypedPreferenceStore.h"

#include <memory>
#include <string>

namespace engine {

class SqlitePreferenceStore final : public TypedPreferenceStore {
public:
    struct OpenError {
        std::string message;
        bool busy = false;  // another process holds the file; it is not broken
    };

    // Opens (creating it when missing) and checks the database at path; the
    // parent folder must exist. Empty, with error filled in, when the file
    // cannot be used.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, OpenError& error);

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Commits are already handed to the kernel; nothing is buffered here.
    void flush() override {}
    std::vector<Entry> entries() const override;

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;

    SqlitePreferenceStore(Connection db, std::string path);
    // Why a cached statement could not be prepared; empty when all were.
    std::string prepareError() const;

    std::optional<PreferenceValue> load(std::string_view key) const override;
    void save(std::string_view key, PreferenceValue value) override;

    void beginBackendTransaction() override;
    void commitBackendTransaction() override;
    void rollbackBackendTransaction() override;

    // Reads the (type, value) pair starting at typeColumn of the current row;
    // empty, with a warning, when the stored pair is not one this store writes.
    std::optional<PreferenceValue> decode(const SqliteStatement::Use& row, int typeColumn,
                                          std::string_view key) const;
    void logFailure(std::string_view what) const;
    void writeFailed(std::string_view what);
    // Remembers the keys a transaction touches, so a failed commit can name them.
    void noteTransactionWrite(std::string_view key);
    bool transactionOpen() const { return sqlite3_get_autocommit(db_.get()) == 0; }

    Connection db_;
    std::string path_;
    std::string transactionKeys_;  // quoted and comma-separated
    // Cached for the life of the connection; mutable because reading steps them.
    mutable SqliteStatement select_;
    mutable SqliteStatement list_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace engine
