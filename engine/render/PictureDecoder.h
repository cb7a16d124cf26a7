#pragma once
// Decodes picture files on worker threads, so asking for a picture costs the main thread only
// a look at its header; the pixels are waited for where they are wanted (the upload to the
// GPU), by which time a spare core has usually decoded them. A picture no worker has started
// yet is decoded by the thread that wants it rather than waited for.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // empty when the file could not be decoded
    std::string error;               // why not, then
    // The mipmap levels below it, worked out on the worker too.
    std::vector<std::vector<std::uint8_t>> below;
};

class PictureDecoder {
public:
    class Job;

    // Queues the decoding of `path` to RGBA.
    static std::shared_ptr<Job> Decode(std::string path);
    // The decoded picture, once: decodes it here if no worker has begun, else waits.
    static DecodedPicture Take(Job& job);
};

class PictureDecoder::Job {
public:
    explicit Job(std::string path) : path_(std::move(path)) {}
    // Decodes unless another thread already has begun; true if this call did the work.
    bool Run();
    DecodedPicture Wait();

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool begun_ = false;
    bool finished_ = false;
    DecodedPicture picture_;
};

}  // namespace engine
