#pragma once
// Events waiting to be delivered, in their own SQLite file: an event appended here survives a
// restart or a killed process until Remove says it was delivered. Past the capacity the oldest
// are dropped and counted. Main thread only. A damaged file is kept aside and a new one made;
// a file that cannot be opened at all leaves the outbox closed, refusing every append. The
// file's log is checkpointed on a thread of its own, never in an append.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WalCheckpointer.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

class EventOutbox {
public:
    struct Event {
        long long row = 0;  // the order of appending
        std::string id;     // unique across installs, so a collector can drop repeats
        std::string body;   // JSON object text, as appended
    };

    EventOutbox(std::string path, int capacity);

    bool IsOpen() const { return db_.has_value(); }
    const std::string& Path() const { return path_; }

    // Appends an event with a new id; false (logged) when it could not be stored.
    bool Append(std::string_view body);
    // The `count` oldest events, oldest first; none (logged) when they cannot be read.
    std::vector<Event> Oldest(int count);
    // What became of events that leave the outbox.
    enum class Outcome { Delivered, GivenUp };
    // Forgets the events up to and including row `lastRow`, counting those still kept as sent
    // or as dropped: one already dropped past the capacity is not counted again.
    bool RemoveThrough(long long lastRow, Outcome outcome);
    // Forgets one event that can never be delivered, counting it as dropped.
    bool GiveUp(long long row);

    int Length() const { return length_; }
    // Checkpoints of the file's log done off the caller's thread so far.
    int Checkpoints() const { return checkpointer_ ? checkpointer_->Checkpoints() : 0; }
    // Counted over the outbox's whole life, across restarts.
    long long Sent() const { return sent_; }
    long long Dropped() const { return dropped_; }

private:
    bool Open(std::string& reason);
    bool Load();
    bool Remove(const char* where, long long row, Outcome outcome);
    bool DropOldest(int count);
    bool AddToCounter(const char* name, int amount);

    std::string path_;
    int capacity_;
    std::optional<SqliteDatabase> db_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // null while closed
    int length_ = 0;
    long long sent_ = 0;
    long long dropped_ = 0;
};

}  // namespace engine
