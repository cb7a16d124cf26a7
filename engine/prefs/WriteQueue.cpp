/*
 * Runs queued functions one by one, in order, on a single worker thread; one mutex guards the
 * queue and both flags.
 */
#include "engine/prefs/WriteQueue.h"

namespace engine {

WriteQueue::WriteQueue() {
    worker_ = std::thread([this] { Work(); });
}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void WriteQueue::Queue(std::function<void()> write) {
    {
        std::lock_guard lock(mutex_);
        writes_.push_back(std::move(write));
    }
    wake_.notify_one();
}

void WriteQueue::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the last write has been popped but may still be running.
    idle_.wait(lock, [this] { return writes_.empty() && !writing_; });
}

void WriteQueue::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return !writes_.empty() || stopping_; });
        // Stopping still runs what waits: a quit's save is among it.
        if (writes_.empty()) return;
        std::function<void()> write = std::move(writes_.front());
        writes_.pop_front();
        writing_ = true;
        // Unlocked during the write so that Queue does not wait on the disk.
        lock.unlock();
        write();
        lock.lock();
        writing_ = false;
        if (writes_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
