#pragma once
// An open SQLite connection, closed with the object.
#include <string>
#include <string_view>

#include "engine/prefs/SqliteStatement.h"

namespace engine {

class SqliteDatabase {
public:
    // Opens or creates the database file (":memory:" for one that lives in memory only).
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // The message and SQLite result code of the last failure.
    const std::string& Error() const { return error_; }
    int ErrorCode() const { return code_; }

    // Runs SQL written in the program itself (never outside text: that goes through Prepare).
    bool Execute(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE that finished.
    int Changes() const;
    // Prepares a statement for bound parameters; check Ok() before use.
    SqliteStatement Prepare(std::string_view sql) const { return SqliteStatement(db_, sql); }
    // Records a failure found by a caller (a statement's, a failed check) as the last one.
    void NoteFailure(int code, std::string message);

private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    std::string error_;
};

}  // namespace engine
