#pragma once
// A real HTTP event collector on 127.0.0.1 for tests (cpp-httplib): it accepts batches, fails
// them (with 500 unless told another status), or stalls without answering, as the test sets
// it; a stopped one refuses connections. Every batch that arrives is kept, answered or not.
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

class Collector {
public:
    enum class Mode { Accept, Fail, Stall };

    explicit Collector(Mode mode = Mode::Accept);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void SetMode(Mode mode) { mode_ = mode; }
    // The status a failed batch is answered with.
    void SetFailStatus(int status) { failStatus_ = status; }
    std::string Url() const;

    struct Batch {
        nlohmann::json body;
        std::string authorization;
    };
    std::vector<Batch> Batches() const;
    int Requests() const;
    // The ids of every event received, repeats dropped, as a collector does.
    std::set<std::string> EventIds() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::atomic<Mode> mode_;
    std::atomic<int> failStatus_{500};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Batch> batches_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
