#pragma once
// Disk writes run in order on a thread of their own, so a save's commits and disk flushes
// never hold up a frame. Flush waits for what was queued before it (a quit, a pause); the
// queue runs everything left before it is destroyed.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WriteQueue {
public:
    WriteQueue();
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void Queue(std::function<void()> write);
    // Returns once every write queued so far has run. Never from a write itself.
    void Flush();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> writes_;  // guarded by mutex_
    bool writing_ = false;                      // guarded by mutex_
    bool stopping_ = false;                     // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
