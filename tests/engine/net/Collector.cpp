/*
 * Runs an HTTP server on a thread of its own and keeps each posted batch before deciding how to
 * answer, so a failed or stalled request is still counted. The server's threads and the test share
 * the batches under a mutex, and the mode, status and stop flag as atomics.
 */
#include "tests/engine/net/Collector.h"

#include <httplib.h>

#include <chrono>

Collector::Collector(Mode mode) : server_(std::make_unique<httplib::Server>()), mode_(mode) {
    server_->Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            // With exceptions turned off, a body that is not JSON is kept as a discarded value
            // instead of throwing inside the handler.
            batches_.push_back({nlohmann::json::parse(request.body, nullptr, false),
                                request.get_header_value("Authorization")});
        }
        if (mode_ == Mode::Stall)
            while (mode_ == Mode::Stall && !stopping_)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.status = mode_ == Mode::Fail ? failStatus_.load() : 200;
    });
    // One request per connection: a stop never waits out a client's idle keep-alive.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be missed, and the loop would never end.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Collector::~Collector() {
    // Set before stopping: a stalled handler leaves its loop only on this flag or a new mode, and
    // the join would wait for it.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string Collector::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/events";
}

std::vector<Collector::Batch> Collector::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

int Collector::Requests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(batches_.size());
}

std::set<std::string> Collector::EventIds() const {
    std::set<std::string> ids;
    for (const Batch& batch : Batches())
        for (const auto& event : batch.body.value("events", nlohmann::json::array()))
            ids.insert(event.value("id", ""));
    return ids;
}
