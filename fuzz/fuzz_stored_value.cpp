// Stored values: whatever (type, value) pairs a profile file holds, the store
// opens, reads each one as a value or as missing (with a warning), and adds to
// it without undefined behaviour. Each input is a list of rows: a type byte,
// a storage byte (integer, real, text, blob or NULL), a length byte and that
// many value bytes. Seeds: fuzz/seeds/stored-value/.

#include "engine/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "sideways-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/prefs.sqlite";
    }();
    // Registered after path is made, so it runs before path is destroyed.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        fs::remove_all(fs::path(path).parent_path(), ignored);
    }) == 0;
    (void)removedAtExit;
    return path;
}

void writeRows(const std::string& path, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                 " WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    for (std::size_t at = 0, row = 0; at + 3 <= size; ++row) {
        const int type = static_cast<std::int8_t>(data[at]);
        const int storage = data[at + 1] % 5;
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        const std::uint8_t* value = data + at + 3;
        at += 3 + length;
        const std::string key = "Key" + std::to_string(row);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        std::uint64_t bits = 0;
        std::memcpy(&bits, value, std::min<std::size_t>(length, sizeof bits));
        double real = 0.0;
        std::memcpy(&real, &bits, sizeof real);
        switch (storage) {
        case 0: sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(bits)); break;
        case 1: sqlite3_bind_double(insert, 3, real); break;
        case 2: sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(value), static_cast<int>(length), SQLITE_TRANSIENT); break;
        case 3: sqlite3_bind_blob(insert, 3, value, static_cast<int>(length), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(insert, 3); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile();
    fs::remove(path);
    writeRows(path, data, size);

    const engine::LogCapture quiet;
    engine::SqlitePreferenceStore::OpenError error;
    const auto store = engine::SqlitePreferenceStore::open(path, error);
    if (!store) return 0;
    for (const engine::PreferenceStore::Entry& entry : store->entries()) {
        (void)store->getString(entry.key, "");
        (void)store->getFloat(entry.key, 0.0f);
        store->addInt(entry.key, store->getInt(entry.key, 0), 7);
    }
    store->flush();
    return 0;
}
