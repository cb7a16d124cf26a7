/*
 * Wraps the prepare, bind, step and read cycle of one statement. Bind fills the parameters, then
 * either Next walks the rows for the Column calls to read, or Run executes once and rewinds for
 * the next set of values. A failure is kept with the statement until a later one replaces it.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    const int code =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Fail(int code) {
    code_ = code;
    error_ = sqlite3_errmsg(db_);
}

void SqliteStatement::Bind(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
}

void SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
void SqliteStatement::Bind(int index, std::string_view value) {
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

bool SqliteStatement::Next() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail(code);
    return false;
}

bool SqliteStatement::Run() {
    const int code = sqlite3_step(statement_);
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) Fail(code);
    sqlite3_reset(statement_);
    // Reset keeps the old bindings; clearing them stops a value from carrying over into the next
    // run.
    sqlite3_clear_bindings(statement_);
    return ok;
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

long long SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Text is fetched before its size, since sqlite3_column_text may convert the value and change
    // the byte count.
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

}  // namespace engine
