/*
 * Wraps a connection and keeps the code and message of the latest failure, from its own calls or
 * handed in through NoteFailure; a success does not clear them.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {

namespace {
// Another process holding the file briefly (a second instance) should not fail a save.
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int code =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        code_ = code;
        // SQLite usually hands back a handle even when opening fails; it holds the message, so
        // that is read before closing. Null means it could not allocate one.
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

bool SqliteDatabase::Execute(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    code_ = code;
    error_ = sqlite3_errmsg(db_);
    return false;
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(db_);
}

void SqliteDatabase::NoteFailure(int code, std::string message) {
    code_ = code;
    error_ = std::move(message);
}

}  // namespace engine
