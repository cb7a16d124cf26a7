#pragma once
// One prepared SQLite statement, finalized with the object. Values always go in through
// bound parameters, so outside text never changes what the SQL does.
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    // Prepares `sql` on `db`; on failure Ok() is false and Error() says why.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    // The database's message for the last failure.
    const std::string& Error() const { return error_; }
    // The SQLite result code of the last failure (SQLITE_OK when none).
    int ErrorCode() const { return code_; }

    // Parameters are numbered from 1, as in "?1".
    void Bind(int index, int value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);

    // Advances to the next row: true while one is available, false when done or on failure.
    bool Next();
    // Runs the statement to its end and rewinds it for new bindings; false on failure.
    bool Run();

    // Column values of the current row; types are the SQLite fundamental types.
    int ColumnType(int column) const;
    long long ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    void Fail(int code);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int code_ = 0;
    std::string error_;
};

}  // namespace engine
