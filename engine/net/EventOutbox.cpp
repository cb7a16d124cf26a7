/*
 * Keeps events waiting to be sent in a SQLite file, in the order they were added, with running
 * counts of those sent and dropped. Append adds one and pushes out the oldest beyond the capacity;
 * Oldest reads a batch without removing it, and RemoveThrough or GiveUp later deletes by row
 * number. Rows and counters change in the same transaction, and the copies in memory follow only
 * after the commit. If the file cannot be opened, db_ stays empty and these calls return false or
 * an empty list.
 */
#include "engine/net/EventOutbox.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/Files.h"

namespace engine {

namespace {

// WAL with normal syncing: a commit is in the file once it returns, so a killed process
// loses nothing, and a commit costs no disk flush on the main thread; nor does a checkpoint,
// which the WalCheckpointer runs on its own thread.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA wal_autocheckpoint=0;"
    "CREATE TABLE IF NOT EXISTS events (row INTEGER PRIMARY KEY AUTOINCREMENT, "
    "id TEXT NOT NULL, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL) WITHOUT ROWID;";

// SQLite's extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// 128 bits from the system's generator, as 32 hex digits: never the game's seeded one, whose
// draws repeat from run to run.
std::string NewEventId() {
    static std::random_device device;
    // Four draws of 8 digits each, plus the closing zero.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

// About two hundred pages of log between checkpoints.
constexpr int kCommitsPerCheckpoint = 100;

}  // namespace

EventOutbox::EventOutbox(std::string path, int capacity)
    : path_(std::move(path)), capacity_(capacity) {
    std::string reason;
    if (Open(reason)) return;
    // Only damage leads to a new file. Other failures, such as a locked file, leave it in place
    // with its events. A failed Open keeps db_ set, so its error code can still be read here.
    if (IsDamage(db_->ErrorCode())) {
        // The connection is let go before its file is moved.
        db_.reset();
        if (const auto aside = Files::MoveAside(path_)) {
            Log::Error("event outbox ", path_, " is damaged (", reason, "); kept as ", *aside,
                       ", starting an empty one");
            if (Open(reason)) return;
        }
    }
    Log::Error("cannot open event outbox ", path_, ": ", reason, "; events will not be kept");
    db_.reset();
}

bool EventOutbox::Open(std::string& reason) {
    db_.emplace(path_);
    // The schema runs before Load, which reads the tables it creates. Load passes its statements'
    // errors on to db_, so one place below supplies the reason for all three steps.
    if (db_->IsOpen() && db_->Execute(kSchema) && Load()) {
        checkpointer_ = std::make_unique<WalCheckpointer>(path_, kCommitsPerCheckpoint);
        return true;
    }
    reason = db_->Error();
    return false;
}

bool EventOutbox::Load() {
    SqliteStatement count = db_->Prepare("SELECT count(*) FROM events");
    if (!count.Ok() || !count.Next()) {
        db_->NoteFailure(count.ErrorCode(), count.Error());
        return false;
    }
    length_ = static_cast<int>(count.ColumnInt(0));
    SqliteStatement counters = db_->Prepare("SELECT name, value FROM counters");
    while (counters.Ok() && counters.Next()) {
        const std::string name = counters.ColumnText(0);
        if (name == "sent") sent_ = counters.ColumnInt(1);
        if (name == "dropped") dropped_ = counters.ColumnInt(1);
    }
    // Next also returns false on an error, so the end of the loop alone does not prove that all
    // counters were read.
    if (counters.Ok() && counters.ErrorCode() == SQLITE_OK) return true;
    db_->NoteFailure(counters.ErrorCode(), counters.Error());
    return false;
}

bool EventOutbox::Append(std::string_view body) {
    if (!db_) return false;
    // How many must go once the new event is in. With capacity 100, a length of 40 gives -59 and
    // nothing is dropped; 100 gives 1; a file holding 120 from a larger capacity gives 21.
    const int overflow = length_ + 1 - capacity_;
    SqliteStatement insert = db_->Prepare("INSERT INTO events (id, body) VALUES (?1, ?2)");
    insert.Bind(1, NewEventId());
    insert.Bind(2, body);
    // The chain stops at the first failure and leaves the rest to ROLLBACK. The insert precedes
    // the drop, so the new event has the highest row and the oldest ones go first.
    const bool ok =
        db_->Execute("BEGIN") && insert.Ok() && insert.Run() &&
        (overflow <= 0 || (DropOldest(overflow) && AddToCounter("dropped", overflow))) &&
        db_->Execute("COMMIT");
    if (!ok) {
        Log::Error("event outbox ", path_, ": cannot store an event: ",
                   insert.Error().empty() ? db_->Error() : insert.Error());
        db_->Execute("ROLLBACK");
        return false;
    }
    checkpointer_->Committed();
    length_ = std::min(length_ + 1, capacity_);
    if (overflow > 0) dropped_ += overflow;
    return true;
}

std::vector<EventOutbox::Event> EventOutbox::Oldest(int count) {
    std::vector<Event> events;
    if (!db_) return events;
    SqliteStatement select = db_->Prepare("SELECT row, id, body FROM events ORDER BY row LIMIT ?1");
    select.Bind(1, count);
    while (select.Ok() && select.Next())
        events.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnText(2)});
    // A read that broke off midway returns nothing rather than part of the batch.
    if (select.Ok() && select.ErrorCode() == SQLITE_OK) return events;
    Log::Error("event outbox ", path_, ": cannot read the waiting events: ", select.Error());
    return {};
}

// AUTOINCREMENT makes new rows higher than all earlier ones, so events added since the batch was
// read are kept: after reading rows 5 to 7, RemoveThrough(7) leaves a newer row 8 waiting.
bool EventOutbox::RemoveThrough(long long lastRow, Outcome outcome) {
    return Remove("DELETE FROM events WHERE row <= ?1", lastRow, outcome);
}

// Removes a single event and leaves older ones waiting. It counts as dropped, not sent.
bool EventOutbox::GiveUp(long long row) {
    return Remove("DELETE FROM events WHERE row = ?1", row, Outcome::GivenUp);
}

bool EventOutbox::Remove(const char* sql, long long row, Outcome outcome) {
    if (!db_) return false;
    SqliteStatement remove = db_->Prepare(sql);
    remove.Bind(1, static_cast<double>(row));  // exact: rows stay far below 2^53
    SqliteStatement count = db_->Prepare("SELECT count(*) FROM events");
    const bool delivered = outcome == Outcome::Delivered;
    const bool removedOk = db_->Execute("BEGIN") && remove.Ok() && remove.Run();
    // Read straight after the DELETE, because the counter's own write would replace the number. It
    // counts rows really deleted: if row 5 of 5 to 7 was already pushed out by Append, this is 2.
    const int removed = removedOk ? db_->Changes() : 0;
    const bool ok = removedOk && AddToCounter(delivered ? "sent" : "dropped", removed) &&
                    db_->Execute("COMMIT") && count.Ok() && count.Next();
    if (!ok) {
        Log::Error("event outbox ", path_, ": cannot forget ",
                   delivered ? "delivered" : "undeliverable",
                   " events: ", remove.Error().empty() ? db_->Error() : remove.Error());
        db_->Execute("ROLLBACK");
        return false;
    }
    checkpointer_->Committed();
    // Counted by a query that runs after the commit, so it reflects the table itself rather than a
    // subtraction.
    length_ = static_cast<int>(count.ColumnInt(0));
    (delivered ? sent_ : dropped_) += removed;
    return true;
}

// Runs inside Append's transaction. The inner SELECT picks the rows because a plain SQLite build
// accepts no LIMIT on DELETE.
bool EventOutbox::DropOldest(int count) {
    SqliteStatement drop = db_->Prepare(
        "DELETE FROM events WHERE row IN (SELECT row FROM events ORDER BY row LIMIT ?1)");
    drop.Bind(1, count);
    return drop.Ok() && drop.Run();
}

// Runs inside the caller's transaction, so the counter cannot drift from the rows. The first use
// creates the row with the amount; later ones add to it, so 5 and an amount of 2 give 7.
bool EventOutbox::AddToCounter(const char* name, int amount) {
    SqliteStatement add = db_->Prepare(
        "INSERT INTO counters (name, value) VALUES (?1, ?2) "
        "ON CONFLICT(name) DO UPDATE SET value = value + excluded.value");
    add.Bind(1, std::string_view(name));
    add.Bind(2, amount);
    return add.Ok() && add.Run();
}

}  // namespace engine
