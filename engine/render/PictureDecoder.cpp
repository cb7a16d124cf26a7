/*
 * Runs picture decoding on a small shared pool, with the requesting thread able to step in. Decode
 * queues a job and returns it at once; a worker or Take then calls Run, and whichever comes first
 * does the work. The flags in each job, guarded by its own mutex, settle who decodes and when the
 * result is ready.
 */
#include "engine/render/PictureDecoder.h"

#include <deque>
#include <thread>

#include <stb_image.h>

#include "engine/render/Mipmaps.h"

namespace engine {
namespace {

// Two workers keep a phone's spare cores busy during start-up without crowding the main
// thread off its own.
constexpr int kWorkers = 2;

DecodedPicture DecodeFile(const std::string& path) {
    DecodedPicture picture;
    int channels = 0;
    // The final 4 makes stb_image return four channels whatever the file holds, which the size
    // computed below relies on.
    stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) {
        picture.error = stbi_failure_reason();
        return picture;
    }
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    picture.below = Mipmaps::Below(picture.rgba.data(), picture.width, picture.height);
    return picture;
}

class Workers {
public:
    Workers() {
        for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Workers() {
        {
            // Setting the flag under the mutex keeps a worker from missing the wake-up between
            // testing the condition and going to sleep.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Queue(std::shared_ptr<PictureDecoder::Job> job) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::shared_ptr<PictureDecoder::Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Pictures still queued at exit are decoded by whoever wants them, if anyone.
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs with the queue unlocked, so the other worker can fetch its own job meanwhile. A
            // job already claimed through Take returns at once.
            job->Run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PictureDecoder::Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

bool PictureDecoder::Job::Run() {
    {
        // The lock covers only the claim, not the decoding, so a second caller gets false
        // immediately instead of blocking.
        const std::lock_guard lock(mutex_);
        if (begun_) return false;
        begun_ = true;
    }
    DecodedPicture picture = DecodeFile(path_);
    {
        const std::lock_guard lock(mutex_);
        picture_ = std::move(picture);
        finished_ = true;
    }
    done_.notify_all();
    return true;
}

DecodedPicture PictureDecoder::Job::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    // Moves the pixels out, so only the first call receives them.
    return std::move(picture_);
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::Decode(std::string path) {
    // The threads start at the first Decode and are joined when the program's statics are
    // destroyed.
    static Workers workers;
    auto job = std::make_shared<Job>(std::move(path));
    workers.Queue(job);
    return job;
}

DecodedPicture PictureDecoder::Take(Job& job) {
    // The result can be ignored: if this call decoded, Wait returns at once, otherwise it blocks
    // until the other thread has finished.
    job.Run();
    return job.Wait();
}

}  // namespace engine
