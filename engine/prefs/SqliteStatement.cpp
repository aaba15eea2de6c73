#include "engine/prefs/SqliteStatement.h"

#include <type_traits>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, bool persistent) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                           &statement_, nullptr) != SQLITE_OK) {
        prepareError_ = sqlite3_errmsg(db);
        prepareCode_ = sqlite3_errcode(db);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::Use::~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// The bound text and key views outlive the step that reads them (the Use is
// reset before the caller's arguments go away), so SQLite need not copy them.
// An empty view may have no data pointer, which SQLite would bind as NULL.
void SqliteStatement::Use::bind(int index, std::string_view text) {
    sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::Use::bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
void SqliteStatement::Use::bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }

void SqliteStatement::Use::bindValue(int index, const PreferenceValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Floats travel as doubles, which hold every float exactly.
            if constexpr (std::is_same_v<T, float>)
                bind(index, static_cast<double>(v));
            else if constexpr (std::is_same_v<T, std::string>)
                bind(index, std::string_view(v));
            else
                bind(index, v);
        },
        value);
}

int SqliteStatement::Use::step() { return sqlite3_step(statement_); }

std::string_view SqliteStatement::Use::columnText(int column) const {
    // Ask for the text before its length: the conversion may change the size.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

}  // namespace engine
