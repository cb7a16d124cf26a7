/*
 * Counts commits on the writer's thread and, at each full batch, sets a flag that the waiting
 * worker turns into one passive checkpoint. The flag, the stop request and the finished count
 * cross threads under one mutex; the commit count stays outside it, so Committed must be called
 * from a single thread.
 */
#include "engine/net/WalCheckpointer.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

WalCheckpointer::WalCheckpointer(std::string path, int commitsPerCheckpoint)
    : path_(std::move(path)), commitsPerCheckpoint_(commitsPerCheckpoint) {
    worker_ = std::thread([this] { Work(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void WalCheckpointer::Committed() {
    if (++commits_ < commitsPerCheckpoint_) return;
    commits_ = 0;
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

int WalCheckpointer::Checkpoints() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

void WalCheckpointer::Work() {
    // Opened at the first checkpoint, once the writer has made the file.
    std::optional<SqliteDatabase> db;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        // Unlocked during the disk work, so Committed never waits for it; a batch that fills
        // meanwhile sets due_ again and gets another pass.
        lock.unlock();
        if (!db) db.emplace(path_);
        const bool done = db->IsOpen() && db->Execute("PRAGMA wal_checkpoint(PASSIVE)");
        if (!done) Log::Warning("event outbox ", path_, ": checkpoint failed: ", db->Error());
        lock.lock();
        if (done) ++checkpoints_;
    }
}

}  // namespace engine
