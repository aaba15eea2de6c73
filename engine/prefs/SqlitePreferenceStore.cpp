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
// a stuck second copy of the game does not freeze this one for long.
constexpr int kBusyTimeoutMs = 1000;

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // PreferenceStore::ValueType
    " value"                   // no declared type: SQLite keeps each value's own storage class
    ") WITHOUT ROWID;";

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// The single text result of a pragma; empty when it fails.
std::optional<std::string> pragmaResult(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql, false);
    if (!statement.prepared()) return std::nullopt;
    auto use = statement.use();
    if (use.step() != SQLITE_ROW) return std::nullopt;
    return std::string(use.columnText(0));
}

bool isBusy(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path, OpenError& error) {
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    const auto fail = [&](std::string message) {
        error.message = std::move(message);
        error.busy = raw && isBusy(sqlite3_errcode(raw));
        // Closing must not fold a -wal file into a broken database: the
        // bytes are kept as they are for whoever looks at them later.
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return nullptr;
    };
    if (openCode != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // Everything that could reject the file runs before anything writes to
    // it (switching the journal mode does), so a rejected file keeps its bytes.
    const auto check = pragmaResult(raw, "PRAGMA quick_check");
    if (!check) return fail(sqlite3_errmsg(raw));
    if (*check != "ok") return fail("integrity check failed: " + *check);
    if (sqlite3_exec(raw, std::string(kSchema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(raw));
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(db), path));
    // A table of the same name but another shape fails here.
    if (std::string problem = store->prepareError(); !problem.empty()) return fail(std::move(problem));

    const auto journal = pragmaResult(raw, "PRAGMA journal_mode = WAL");
    if (!journal) return fail(sqlite3_errmsg(raw));
    if (*journal != "wal") return fail("cannot use a write-ahead log (journal mode " + *journal + ")");
    if (sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(raw));
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection db, std::string path)
    : db_(std::move(db)),
      path_(std::move(path)),
      select_(db_.get(), "SELECT type, value FROM preferences WHERE key = ?1"),
      list_(db_.get(), "SELECT key, type, value FROM preferences ORDER BY key"),
      upsert_(db_.get(), "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"),
      delete_(db_.get(), "DELETE FROM preferences WHERE key = ?1"),
      deleteAll_(db_.get(), "DELETE FROM preferences"),
      begin_(db_.get(), "BEGIN IMMEDIATE"),
      commit_(db_.get(), "COMMIT"),
      rollback_(db_.get(), "ROLLBACK") {}

std::string SqlitePreferenceStore::prepareError() const {
    for (const SqliteStatement* statement :
         std::initializer_list<const SqliteStatement*>{&select_, &list_, &upsert_, &delete_, &deleteAll_, &begin_,
                                                       &commit_, &rollback_})
        if (!statement->prepared()) return statement->prepareError();
    return {};
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    auto use = select_.use();
    use.bind(1, key);
    const int code = use.step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) logFailure("could not read " + quoted(key) + " from");
    return code == SQLITE_ROW;
}

std::optional<PreferenceValue> SqlitePreferenceStore::load(std::string_view key) const {
    auto use = select_.use();
    use.bind(1, key);
    const int code = use.step();
    if (code == SQLITE_ROW) return decode(use, 0, key);
    if (code != SQLITE_DONE) logFailure("could not read " + quoted(key) + " from");
    return std::nullopt;
}

void SqlitePreferenceStore::save(std::string_view key, PreferenceValue value) {
    auto use = upsert_.use();
    use.bind(1, key);
    use.bind(2, static_cast<int>(typeOf(value)));
    std::visit(
        [&use](const auto& v) {
            // Floats travel as doubles, which hold every float exactly.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                use.bind(3, static_cast<double>(v));
            else
                use.bind(3, v);
        },
        value);
    if (!use.run()) writeFailed("could not write " + quoted(key) + " to");
    noteTransactionWrite(key);
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    auto use = delete_.use();
    use.bind(1, key);
    if (!use.run()) writeFailed("could not delete " + quoted(key) + " from");
    noteTransactionWrite(key);
}

void SqlitePreferenceStore::deleteAll() {
    if (!deleteAll_.use().run()) writeFailed("could not delete all preferences from");
    noteTransactionWrite("(all keys)");
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::entries() const {
    std::vector<Entry> out;
    auto use = list_.use();
    int code = SQLITE_ROW;
    while ((code = use.step()) == SQLITE_ROW) {
        const std::string_view key = use.columnText(0);
        if (auto value = decode(use, 1, key)) out.push_back(makeEntry(std::string(key), *value));
    }
    if (code != SQLITE_DONE) logFailure("could not list the preferences in");
    return out;
}

std::optional<PreferenceValue> SqlitePreferenceStore::decode(const SqliteStatement::Use& row, int typeColumn,
                                                             std::string_view key) const {
    const int valueColumn = typeColumn + 1;
    const int storage = row.columnType(valueColumn);
    const sqlite3_int64 type = row.columnInt(typeColumn);
    if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = row.columnInt(valueColumn);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    } else if (type == static_cast<int>(ValueType::Float) && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    } else if (type == static_cast<int>(ValueType::Float) && storage == SQLITE_FLOAT) {
        const double value = row.columnDouble(valueColumn);
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
            return static_cast<float>(value);
    } else if (type == static_cast<int>(ValueType::String) && storage == SQLITE_TEXT) {
        return std::string(row.columnText(valueColumn));
    }
    Log::warning("preferences: the stored value of " + quoted(key) + " in " + path_ +
                 " is not a valid int, float or string; it reads as missing");
    return std::nullopt;
}

void SqlitePreferenceStore::logFailure(std::string_view what) const {
    Log::error("preferences: " + std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_.get()));
}

void SqlitePreferenceStore::writeFailed(std::string_view what) {
    logFailure(what);
    if (!inTransaction()) return;
    failTransaction();
    // Some failures (a full disk, an I/O error) make SQLite roll the whole
    // transaction back. Reopen one so the rest of the group does not land
    // write by write; it is rolled back when the outermost scope ends.
    if (!transactionOpen()) beginBackendTransaction();
}

void SqlitePreferenceStore::noteTransactionWrite(std::string_view key) {
    if (inTransaction()) transactionKeys_ += (transactionKeys_.empty() ? "" : ", ") + quoted(key);
}

void SqlitePreferenceStore::beginBackendTransaction() {
    transactionKeys_.clear();
    if (!begin_.use().run())
        logFailure("could not start a transaction (its writes land one by one) in");
}

void SqlitePreferenceStore::commitBackendTransaction() {
    if (!transactionOpen()) return;
    if (commit_.use().run()) return;
    logFailure("could not commit a transaction writing " + transactionKeys_ + " (none of its writes were kept) to");
    if (transactionOpen()) rollbackBackendTransaction();
}

void SqlitePreferenceStore::rollbackBackendTransaction() {
    if (transactionOpen() && !rollback_.use().run()) logFailure("could not roll back a transaction in");
}

namespace {

std::unique_ptr<PreferenceStore> memoryFallback(const std::string& path, const std::string& reason) {
    Log::error("preferences: cannot open a store at " + path + " (" + reason +
               "); keeping preferences in memory, so this session's writes will not persist");
    return makeMemoryPreferenceStore();
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code fsError;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
        fs::create_directories(folder, fsError);
        if (fsError) return memoryFallback(path, "cannot create " + folder.string() + ": " + fsError.message());
    }
    const bool existed = fs::exists(path, fsError);

    SqlitePreferenceStore::OpenError error;
    if (auto store = SqlitePreferenceStore::open(path, error)) return store;
    if (!existed || error.busy) return memoryFallback(path, error.message);

    const CorruptDatabaseMove moved = moveCorruptDatabaseAside(path);
    if (!moved.error.empty()) return memoryFallback(path, error.message + "; " + moved.error);
    Log::error("preferences: " + path + " is corrupt or unreadable (" + error.message + "); moved it to " +
               moved.destination + " and started a fresh store");

    if (auto store = SqlitePreferenceStore::open(path, error)) return store;
    return memoryFallback(path, error.message);
}

}  // namespace engine
