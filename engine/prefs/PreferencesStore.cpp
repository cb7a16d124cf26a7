/*
 * Reads go to an in-memory map filled at opening, while each change is also noted in a set of
 * unwritten changes. Save moves that set under the mutex into a queued one, and a commit on the
 * writer thread takes it from there and writes it as one transaction. A failed batch goes back to
 * the queue beneath newer changes. The mutex guards the hand-over between the threads; the map and
 * the unsaved changes belong to the calling thread.
 */
#include "engine/prefs/PreferencesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

namespace {

// No declared type on `value`: SQLite keeps each value's own type (integer, real, text).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// SQLite's extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is
// 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Keeps the journal files with the database they belong to, so the aside copy opens whole.
void MoveJournalsAside(const std::string& path, const std::string& aside) {
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code error;
        if (Files::Exists(path + suffix))
            std::filesystem::rename(path + suffix, aside + suffix, error);
    }
}

using Value = std::variant<int, float, std::string>;

// A float goes in as a double: SQLite's reals are doubles, and the float round-trips exactly.
void BindValue(SqliteStatement& statement, int index, const Value& value) {
    std::visit([&](const auto& v) { statement.Bind(index, v); }, value);
}

// A stored number beyond what the game's types hold is clamped (the caller logs it).
std::optional<Value> ReadValue(const SqliteStatement& row, int column, bool& clamped) {
    switch (row.ColumnType(column)) {
        case SQLITE_INTEGER: {
            const auto stored = row.ColumnInt(column);
            // 3000000000 comes back as 2147483647 with clamped set, where a bare cast would wrap
            // to a negative number.
            const long long value = std::clamp<long long>(stored, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max());
            clamped = value != stored;
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT: {
            const double stored = row.ColumnDouble(column);
            constexpr double kMost = std::numeric_limits<float>::max();
            // NaN compares false with both limits, so the clamp below would let it through; it
            // counts as no value instead.
            if (std::isnan(stored)) return std::nullopt;
            clamped = std::fabs(stored) > kMost;
            return static_cast<float>(std::clamp(stored, -kMost, kMost));
        }
        case SQLITE_TEXT:
            return row.ColumnText(column);
        default:
            return std::nullopt;
    }
}

}  // namespace

PreferencesStore::PreferencesStore(std::string path) : path_(std::move(path)) {
    std::string reason;
    // Nothing has been queued yet, so db_ needs no lock here. If it ends up null, the store works
    // from memory and Save returns false.
    const Opened opened = OpenAndLoad(reason);
    if (opened == Opened::Damaged) ReplaceDamaged(reason);
    if (opened == Opened::Unavailable) {
        Log::Error("cannot open preferences ", path_, ": ", reason,
                   "; values will last for this run only");
        db_.reset();
    }
}

PreferencesStore::~PreferencesStore() = default;

template <class T>
const T* PreferencesStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    // get_if gives null for a value of another type, so a stored float 3 read through GetInt
    // yields the fallback, with no conversion.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::string PreferencesStore::StoredText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + v + "\"";
            } else if constexpr (std::is_same_v<T, float>) {
                char text[32];
                // Nine significant digits tell any two floats apart: 0.1f shows as 0.100000001.
                std::snprintf(text, sizeof text, "%.9g", v);
                return text;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

PreferencesStore::Kind PreferencesStore::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return Kind::None;
    // A float has index 1 and so becomes 2, Kind::Float; Value and Kind must keep the same order
    // for this cast.
    return static_cast<Kind>(it->second.index() + 1);  // the variant's order: int, float, text
}

std::optional<std::string> PreferencesStore::StoredText(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return StoredText(it->second);
}

void PreferencesStore::Set(std::string_view key, Value value) {
    unsaved_.changes.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Noted even when the key is not in values_, so a row that Load skipped as unusable is deleted
    // too.
    unsaved_.changes.insert_or_assign(std::string(key), std::nullopt);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    // Earlier unsaved changes are moot once the table is cleared; later ones collect on top and
    // are written after the clearing.
    unsaved_ = {};
    unsaved_.clearAll = true;
}

// A clear in newer replaces what was gathered here. Otherwise this clearAll stays: a clear with
// coins=5, taking a deletion of coins, remains a clear plus that deletion.
void PreferencesStore::Unwritten::Take(Unwritten newer) {
    if (newer.clearAll) {
        *this = std::move(newer);
        return;
    }
    for (auto& [key, value] : newer.changes) changes.insert_or_assign(key, std::move(value));
}

bool PreferencesStore::Save() {
    if (!db_) {
        Log::Error("cannot save preferences ", path_, ": the database could not be opened");
        return false;
    }
    std::lock_guard lock(mutex_);
    queued_.Take(std::move(unsaved_));
    // Moving leaves the clearAll flag as it was and the map unspecified, so the source is reset by
    // hand, or a later Save would clear the table again.
    unsaved_ = {};
    // One waiting Commit picks up everything queued before it starts, so several quick saves share
    // a transaction. After a failure queued_ is not empty, and a Save without new changes
    // therefore retries.
    if (!queued_.Empty() && !commitQueued_) {
        commitQueued_ = true;
        writer_.Queue([this] { Commit(); });
    }
    return !failed_;
}

bool PreferencesStore::Flush() {
    // Waiting comes before locking: Commit needs mutex_, so holding it here would deadlock.
    writer_.Flush();
    std::lock_guard lock(mutex_);
    return db_ && !failed_ && queued_.Empty();
}

void PreferencesStore::Commit() {
    Unwritten batch;
    {
        std::lock_guard lock(mutex_);
        batch = std::move(queued_);
        queued_ = {};
        commitQueued_ = false;
    }
    const bool written = WriteChanges(batch);
    if (!written) {
        // Copied first, because a ROLLBACK that fails, as when BEGIN did not succeed, overwrites
        // the database's last error.
        const std::string reason = db_->Error();
        db_->Execute("ROLLBACK");
        Log::Error("cannot save preferences ", path_, ": ", reason,
                   "; the changes are kept for the next save");
    }
    std::lock_guard lock(mutex_);
    failed_ = !written;
    if (written) return;
    // Saves made meanwhile are newer than the batch that failed.
    batch.Take(std::move(queued_));
    queued_ = std::move(batch);
}

PreferencesStore::Opened PreferencesStore::OpenAndLoad(std::string& reason) {
    // SQLite takes an empty file for a new database: a store cut to nothing would pass as a
    // fresh install and the player's progress be gone without a trace.
    std::error_code error;
    if (path_ != kInMemory && std::filesystem::file_size(path_, error) == 0 && !error) {
        reason = "the file is empty";
        return Opened::Damaged;
    }
    db_ = std::make_unique<SqliteDatabase>(path_);
    // The chain stops at the first failure, which leaves its code and message in db_ for the lines
    // below.
    const bool ok = db_->IsOpen() && db_->Execute("PRAGMA journal_mode=WAL") && CheckIntegrity() &&
                    db_->Execute(kCreateTable) && Load();
    if (ok) return Opened::Ok;
    reason = db_->Error();
    return IsDamage(db_->ErrorCode()) ? Opened::Damaged : Opened::Unavailable;
}

bool PreferencesStore::CheckIntegrity() {
    SqliteStatement check = db_->Prepare("PRAGMA quick_check");
    if (check.Ok() && check.Next()) {
        const std::string verdict = check.ColumnText(0);
        if (verdict == "ok") return true;
        // quick_check reports damage as an ordinary row, not an error code, so SQLITE_CORRUPT is
        // noted here for IsDamage to see.
        db_->NoteFailure(SQLITE_CORRUPT, "integrity check: " + verdict);
        return false;
    }
    db_->NoteFailure(check.ErrorCode(), check.Error());
    return false;
}

bool PreferencesStore::Load() {
    SqliteStatement select = db_->Prepare("SELECT key, value FROM prefs");
    while (select.Ok() && select.Next()) {
        std::string key = ValidUtf8(select.ColumnText(0));
        bool clamped = false;
        auto value = ReadValue(select, 1, clamped);
        // ReadValue sets clamped only where it returns a value, which makes *value valid here.
        if (clamped)
            Log::Warning("preferences ", path_, ": key ", key, " holds ", select.ColumnText(1),
                         ", beyond what the game holds; read as ", StoredText(*value));
        if (auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
            text && !IsValidUtf8(*text)) {
            Log::Warning("preferences ", path_, ": key ", key,
                         " holds text that is not UTF-8; its broken bytes are replaced");
            *text = ValidUtf8(*text);
        }
        if (value)
            values_.insert_or_assign(std::move(key), std::move(*value));
        else
            Log::Warning("preferences ", path_, ": key ", key, " has no usable value");
    }
    // Next returns false both at the end and on failure; the code tells them apart, so a half-read
    // table does not pass as loaded.
    if (select.Ok() && select.ErrorCode() == SQLITE_OK) return true;
    db_->NoteFailure(select.ErrorCode(), select.Error());
    return false;
}

void PreferencesStore::ReplaceDamaged(const std::string& reason) {
    // The connection is closed before its file is renamed, and values a partial Load left behind
    // are dropped.
    db_.reset();
    values_.clear();
    const std::optional<std::string> aside = Files::MoveAside(path_);
    if (!aside) return;
    MoveJournalsAside(path_, *aside);
    Log::Error("preferences ", path_, " are damaged (", reason, "); kept as ", *aside,
               ", starting with empty preferences");
    std::string again;
    if (OpenAndLoad(again) == Opened::Ok) return;
    Log::Error("cannot create preferences ", path_, ": ", again);
    db_.reset();
}

bool PreferencesStore::WriteChanges(const Unwritten& batch) {
    // IMMEDIATE takes the write lock at once, so waiting for another process happens here and not
    // halfway through the batch.
    if (!db_->Execute("BEGIN IMMEDIATE")) return false;
    if (batch.clearAll && !db_->Execute("DELETE FROM prefs")) return false;
    SqliteStatement put = db_->Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    SqliteStatement erase = db_->Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const SqliteStatement* s : {&put, &erase}) {
        if (s->Ok()) continue;
        db_->NoteFailure(s->ErrorCode(), s->Error());
        return false;
    }
    for (const auto& [key, value] : batch.changes) {
        SqliteStatement& statement = value ? put : erase;
        statement.Bind(1, key);
        if (value) BindValue(statement, 2, *value);
        if (!statement.Run()) {
            db_->NoteFailure(statement.ErrorCode(), statement.Error());
            return false;
        }
    }
    return db_->Execute("COMMIT");
}

}  // namespace engine
