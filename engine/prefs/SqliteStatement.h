#pragma once
// One prepared SQLite statement, finalised with the object. Values reach SQL
// only through bound parameters. A Use binds, steps and reads one execution
// and resets the statement when it goes out of scope, so the cached
// statement holds no lock or binding between calls.

#include "engine/prefs/PreferenceValue.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

class SqliteStatement {
public:
    // Persistent statements are kept for the life of the connection.
    SqliteStatement(sqlite3* db, std::string_view sql, bool persistent = true);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    // Why preparing failed; empty when it did not.
    const std::string& prepareError() const { return prepareError_; }
    // SQLite's result code of preparing.
    int prepareCode() const { return prepareCode_; }

    class Use {
    public:
        explicit Use(SqliteStatement& statement) : statement_(statement.statement_) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        // Parameters are numbered from 1.
        void bind(int index, std::string_view text);
        void bind(int index, int value);
        void bind(int index, double value);
        void bindValue(int index, const PreferenceValue& value);

        // SQLITE_ROW, SQLITE_DONE or an error code.
        int step();
        // Runs to the end; true when it succeeded.
        bool run() { return step() == SQLITE_DONE; }

        // Columns are numbered from 0.
        int columnType(int column) const { return sqlite3_column_type(statement_, column); }
        sqlite3_int64 columnInt(int column) const { return sqlite3_column_int64(statement_, column); }
        double columnDouble(int column) const { return sqlite3_column_double(statement_, column); }
        std::string_view columnText(int column) const;

    private:
        sqlite3_stmt* statement_;
    };

    Use use() { return Use(*this); }

private:
    sqlite3_stmt* statement_ = nullptr;
    std::string prepareError_;
    int prepareCode_ = SQLITE_OK;
};

}  // namespace engine
