#pragma once
// Copies an SQLite database's write-ahead log back into its file on a thread of its own.
// Left to itself SQLite does that inside the commit that grows the log past a thousand pages:
// a copy and a disk flush of several milliseconds in whatever frame made the commit. The
// writer's connection turns its own checkpoints off and reports its commits here; every
// `commitsPerCheckpoint` of them wake the thread, which checkpoints through a connection of its
// own without holding the writer up (a passive checkpoint never waits for it).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    WalCheckpointer(std::string path, int commitsPerCheckpoint);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // One more commit to the log, on the writer's thread.
    void Committed();
    // Checkpoints finished so far.
    int Checkpoints() const;

private:
    void Work();

    const std::string path_;
    const int commitsPerCheckpoint_;
    int commits_ = 0;  // the writer's own
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;       // guarded by mutex_
    bool stopping_ = false;  // guarded by mutex_
    int checkpoints_ = 0;    // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
