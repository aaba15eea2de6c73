#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/Log.h"
#include "engine/prefs/CorruptDatabaseFiles.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Long enough to ride out another connection's checkpoint, short enough that
// a program holding the file does not freeze the game for long: the write is
// kept and tried again with the next one.
constexpr int kBusyTimeoutMs = 1000;
// At close nothing else waits on the store, so it waits longer for a lock.
constexpr int kCloseBusyTimeoutMs = 5000;

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // PreferenceStore::ValueType
    " value"                   // no declared type: SQLite keeps each value's own storage class
    ") WITHOUT ROWID;";

constexpr std::string_view kList = "SELECT key, type, value FROM preferences ORDER BY key";

// The stored int of ?1 plus ?2, or ?3 plus ?2 when ?1 holds no int this store
// reads (see decode), wrapped to 32 bits: one statement, so the read and the
// write are one step for every connection.
constexpr std::string_view kAdd =
    "INSERT INTO preferences (key, type, value)"
    " VALUES (?1, 0, ((?3 + ?2 + 2147483648) & 4294967295) - 2147483648)"
    " ON CONFLICT (key) DO UPDATE SET type = 0, value = (("
    "  CASE WHEN type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647"
    "  THEN value ELSE ?3 END + ?2 + 2147483648) & 4294967295) - 2147483648";

std::string quotedKey(std::string_view key) { return "\"" + std::string(key) + "\""; }

// The single text result of a pragma; empty when it fails.
std::optional<std::string> pragmaResult(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql, false);
    if (!statement.prepared()) return std::nullopt;
    auto use = statement.use();
    if (use.step() != SQLITE_ROW) return std::nullopt;
    return std::string(use.columnText(0));
}

// SQLite's own verdict that the bytes are not a sound database.
bool damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The (type, value) pair of a row of kList; empty, with a warning, when the
// stored pair is not one this store writes.
std::optional<PreferenceValue> decode(const SqliteStatement::Use& row, std::string_view key,
                                      const std::string& path) {
    constexpr int typeColumn = 1;
    constexpr int valueColumn = 2;
    const int storage = row.columnType(valueColumn);
    const sqlite3_int64 type = row.columnInt(typeColumn);
    if (type == static_cast<int>(PreferenceStore::ValueType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = row.columnInt(valueColumn);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    } else if (type == static_cast<int>(PreferenceStore::ValueType::Float) && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    } else if (type == static_cast<int>(PreferenceStore::ValueType::Float) && storage == SQLITE_FLOAT) {
        const double value = row.columnDouble(valueColumn);
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
            return static_cast<float>(value);
    } else if (type == static_cast<int>(PreferenceStore::ValueType::String) && storage == SQLITE_TEXT) {
        return std::string(row.columnText(valueColumn));
    }
    Log::warning("preferences: the stored value of " + quotedKey(key) + " in " + path +
                 " is not a valid int, float or string; it reads as missing");
    return std::nullopt;
}

// Passes each row of the table to take, decoded or (empty) not; false when
// the table cannot be read to its end.
template <class Take>
bool readRows(SqliteStatement& list, const std::string& path, Take take) {
    auto use = list.use();
    int code = SQLITE_ROW;
    while ((code = use.step()) == SQLITE_ROW) {
        const std::string_view key = use.columnText(0);
        take(key, decode(use, key, path));
    }
    return code == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path, OpenError& error) {
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    const auto fail = [&](std::string message, bool unusable) {
        error.message = std::move(message);
        error.unusable = unusable;
        // Closing must not fold a -wal file into a rejected database: the
        // bytes are kept as they are, for the next launch or whoever looks.
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return nullptr;
    };
    const auto failWithSqliteError = [&] { return fail(sqlite3_errmsg(raw), damaged(sqlite3_extended_errcode(raw))); };
    if (openCode != SQLITE_OK)
        return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode), damaged(openCode));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // Everything that could reject the file runs before anything writes to
    // it (switching the journal mode does), so a rejected file keeps its bytes.
    const auto check = pragmaResult(raw, "PRAGMA quick_check");
    if (!check) return failWithSqliteError();
    if (*check != "ok") return fail("integrity check failed: " + *check, true);
    // Takes the write-ahead log, with a sync at checkpoints only (every
    // committed write still survives the process being killed); false once
    // fail() has said why not.
    const auto useWriteAheadLog = [&] {
        const auto journal = pragmaResult(raw, "PRAGMA journal_mode = WAL");
        if (journal && *journal != "wal") {
            fail("cannot use a write-ahead log (journal mode " + *journal + ")", false);
            return false;
        }
        if (!journal || sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failWithSqliteError();
            return false;
        }
        return true;
    };
    // A new, empty file has nothing to reject, so it takes the log first and
    // its table is created as one log entry (a rollback journal would sync
    // four times for it). Nor has it anything to roll back: the header that
    // names the log is written without a rollback journal (three syncs less).
    const auto pages = pragmaResult(raw, "PRAGMA page_count");
    if (!pages) return failWithSqliteError();
    if (*pages == "0") {
        const auto unjournaled = pragmaResult(raw, "PRAGMA journal_mode = OFF");
        if (!unjournaled) return failWithSqliteError();
        if (!useWriteAheadLog()) return nullptr;
    }
    if (sqlite3_exec(raw, std::string(kSchema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWithSqliteError();
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(db), path));
    // A table of the same name but another shape fails here.
    for (const SqliteStatement* statement : {&store->list_, &store->upsert_, &store->add_, &store->delete_,
                                             &store->deleteAll_, &store->begin_, &store->commit_, &store->rollback_})
        if (!statement->prepared())
            return fail(statement->prepareError(),
                        statement->prepareCode() == SQLITE_ERROR || damaged(statement->prepareCode()));

    if (!useWriteAheadLog()) return nullptr;
    if (!store->loadAll()) return failWithSqliteError();
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection db, std::string path)
    : db_(std::move(db)),
      path_(std::move(path)),
      list_(db_.get(), kList),
      upsert_(db_.get(), "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"),
      add_(db_.get(), kAdd),
      delete_(db_.get(), "DELETE FROM preferences WHERE key = ?1"),
      deleteAll_(db_.get(), "DELETE FROM preferences"),
      begin_(db_.get(), "BEGIN IMMEDIATE"),
      commit_(db_.get(), "COMMIT"),
      rollback_(db_.get(), "ROLLBACK") {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (pending_.empty()) return;
    sqlite3_busy_timeout(db_.get(), kCloseBusyTimeoutMs);
    const std::string lost = describePending();
    if (!writePending())
        Log::error("preferences: closing " + path_ + " although it never accepted these writes, which are lost: " +
                   lost);
}

bool SqlitePreferenceStore::loadAll() {
    return readRows(list_, path_, [this](std::string_view key, std::optional<PreferenceValue> value) {
        if (value)
            cache().put(key, std::move(*value));
        else
            cache().markUnreadable(std::string(key));
    });
}

void SqlitePreferenceStore::persist(std::vector<PreferenceWrite>&& writes) {
    if (pending_.empty())
        pending_ = std::move(writes);
    else
        pending_.insert(pending_.end(), std::make_move_iterator(writes.begin()), std::make_move_iterator(writes.end()));
    writePending();
}

bool SqlitePreferenceStore::writePending() {
    if (pending_.empty()) return true;
    const bool together = pending_.size() > 1;
    bool written = !together || begin_.use().run();
    for (std::size_t i = 0; written && i < pending_.size(); ++i) written = execute(pending_[i]);
    if (written && together) written = commit_.use().run();
    if (written) {
        if (!saveWarning_.empty()) Log::info("preferences: the kept writes have reached " + path_);
        pending_.clear();
        saveWarning_.clear();
        return true;
    }
    const std::string reason = sqlite3_errmsg(db_.get());
    // Some failures (a full disk, an I/O error) make SQLite roll back by itself.
    if (transactionOpen()) rollback_.use().run();
    saveWarning_ = "Progress cannot be saved: " + reason;
    Log::warning("preferences: " + describePending() + " " + path_ + ": " + reason +
                 "; kept in memory and written as soon as the file accepts writes");
    return false;
}

bool SqlitePreferenceStore::execute(const PreferenceWrite& write) {
    switch (write.kind) {
    case PreferenceWrite::Kind::Set: {
        auto use = upsert_.use();
        use.bind(1, write.key);
        use.bind(2, static_cast<int>(typeOf(write.value)));
        use.bindValue(3, write.value);
        return use.run();
    }
    case PreferenceWrite::Kind::Add: {
        auto use = add_.use();
        use.bind(1, write.key);
        use.bind(2, write.delta);
        use.bind(3, write.missingValue);
        return use.run();
    }
    case PreferenceWrite::Kind::Delete: {
        auto use = delete_.use();
        use.bind(1, write.key);
        return use.run();
    }
    case PreferenceWrite::Kind::DeleteAll: return deleteAll_.use().run();
    }
    return false;
}

std::string SqlitePreferenceStore::describePending() const {
    const auto name = [](const PreferenceWrite& write) {
        return write.kind == PreferenceWrite::Kind::DeleteAll ? std::string("(all keys)") : quotedKey(write.key);
    };
    if (pending_.size() == 1) {
        const PreferenceWrite& write = pending_.front();
        switch (write.kind) {
        case PreferenceWrite::Kind::Set:
        case PreferenceWrite::Kind::Add: return "could not write " + name(write) + " to";
        case PreferenceWrite::Kind::Delete: return "could not delete " + name(write) + " from";
        case PreferenceWrite::Kind::DeleteAll: return "could not delete all preferences from";
        }
    }
    std::string keys;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::string key = name(pending_[i]);
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = name(pending_[j]) == key;
        if (!seen) keys += (keys.empty() ? "" : ", ") + key;
    }
    return "could not commit a transaction writing " + keys + " to";
}

namespace {

// A URI's path, with the characters that would end or escape it encoded.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789abcdef";
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// The readable entries of the file at path, read without writing a byte;
// empty when it cannot be read. When no other process can be writing it,
// a file whose log index cannot be opened (a full disk, a read-only
// folder) is read as it lies on disk instead.
std::vector<PreferenceStore::Entry> readOnlyCopy(const std::string& path, bool nobodyWrites) {
    std::vector<PreferenceStore::Entry> entries;
    for (const bool immutable : {false, true}) {
        if (immutable && !nobodyWrites) break;
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + uriPath(path) + (immutable ? "?immutable=1" : "");
        const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
        if (code != SQLITE_OK) continue;
        SqliteStatement list(raw, kList, false);
        entries.clear();
        if (list.prepared() && readRows(list, path, [&](std::string_view key, std::optional<PreferenceValue> value) {
                if (value) entries.push_back({std::string(key), *value});
            }))
            return entries;
    }
    return {};
}

// This launch's store when the file cannot be used: in memory, starting from
// what the file holds where it can be read, so the player sees their profile.
std::unique_ptr<PreferenceStore> memoryFallback(const std::string& path, const std::string& reason,
                                                bool nobodyWrites) {
    std::string warning = "Progress cannot be saved: " + reason;
    Log::warning(warning + " (" + path +
                 "); this launch keeps preferences in memory, so its writes will not persist, and the next launch "
                 "tries the file again");
    return std::make_unique<MemoryPreferenceStore>(std::move(warning), readOnlyCopy(path, nobodyWrites));
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code fsError;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
        fs::create_directories(folder, fsError);
        if (fsError)
            return memoryFallback(path, "cannot create " + folder.string() + ": " + fsError.message(), false);
    }
    ProfileLockAttempt lock = ProfileLock::acquire(path + ".lock");
    if (!lock.lock) return memoryFallback(path, lock.problem, false);
    const bool existed = fs::exists(path, fsError);

    SqlitePreferenceStore::OpenError error;
    auto store = SqlitePreferenceStore::open(path, error);
    if (!store && existed && error.unusable) {
        const CorruptDatabaseMove moved = moveCorruptDatabaseAside(path);
        if (!moved.error.empty()) return memoryFallback(path, error.message + "; " + moved.error, true);
        Log::error("preferences: " + path + " is corrupt or unreadable (" + error.message + "); moved it to " +
                   moved.destination + " and started a fresh store");
        store = SqlitePreferenceStore::open(path, error);
    }
    if (!store) return memoryFallback(path, error.message, true);
    store->keepLock(std::move(*lock.lock));
    return store;
}

}  // namespace engine
