#pragma once
// Plain GET/POST web requests run by libcurl on one worker thread. Callbacks run on the main
// thread, in the frame's systems Update (Pump), never on the worker. Each request has a
// whole-request timeout; TLS peers are verified. Requests still running when the system is
// destroyed are cancelled and their callbacks never run. Bodies are never logged.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/net/WebTransfer.h"

namespace engine {

class WebRequests : public SceneSystem {
public:
    using Headers = WebTransfer::Headers;
    static constexpr float kDefaultTimeoutSeconds = 10.f;

    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    void Get(std::string url, const Headers& headers, WebCallback done,
             float timeoutSeconds = kDefaultTimeoutSeconds);
    void Post(std::string url, std::string body, const std::string& contentType,
              const Headers& headers, WebCallback done,
              float timeoutSeconds = kDefaultTimeoutSeconds);

    // Runs the callbacks of the requests finished so far, in the order they finished.
    void Pump();
    void Update(float /*seconds*/) override { Pump(); }
    // Requests started and not yet delivered to their callbacks.
    int Pending() const { return pending_; }
    // Requests finished on the worker whose callbacks wait for the next Pump.
    int Finished() const;

private:
    void Start(std::unique_ptr<WebTransfer> transfer);
    void Work();
    void AdoptIncoming();
    void CollectFinished();

    CURLM* multi_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<WebTransfer>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<WebTransfer>> finished_;  // guarded by mutex_
    std::vector<std::unique_ptr<WebTransfer>> running_;   // the worker's own
    std::atomic<bool> stopping_{false};
    int pending_ = 0;
    std::thread worker_;
};

}  // namespace engine
