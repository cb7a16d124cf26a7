/*
 * Passes requests from the main thread to a worker and back through two locked queues. Start puts
 * a transfer in incoming_, the worker moves it to running_ and drives it with libcurl's multi
 * interface, and once done it goes to finished_, where Pump takes it to run its callback. A
 * transfer has one owner at a time, so its contents need no lock of their own.
 */
#include "engine/net/WebRequests.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The worker sleeps this long at most when nothing happens; new requests wake it at once.
constexpr int kIdleWaitMs = 1000;

// The multi handle's initialiser calls this first, through the comma operator, so libcurl's global
// setup precedes any handle; later instances skip it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

WebRequests::WebRequests() : multi_((InitCurlOnce(), curl_multi_init())) {
    worker_ = std::thread([this] { Work(); });
}

WebRequests::~WebRequests() {
    stopping_ = true;
    curl_multi_wakeup(multi_);
    // Only after the join may this thread touch running_ and the multi handle, and transfers must
    // leave the multi handle before their easy handles are freed.
    worker_.join();
    for (const auto& transfer : running_) curl_multi_remove_handle(multi_, transfer->Handle());
    running_.clear();
    curl_multi_cleanup(multi_);
}

void WebRequests::Get(std::string url, const Headers& headers, WebCallback done,
                      float timeoutSeconds) {
    Start(std::make_unique<WebTransfer>(std::move(url), headers, timeoutSeconds, std::move(done)));
}

void WebRequests::Post(std::string url, std::string body, const std::string& contentType,
                       const Headers& headers, WebCallback done, float timeoutSeconds) {
    auto transfer =
        std::make_unique<WebTransfer>(std::move(url), headers, timeoutSeconds, std::move(done));
    transfer->SetPost(std::move(body), contentType);
    Start(std::move(transfer));
}

void WebRequests::Start(std::unique_ptr<WebTransfer> transfer) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void WebRequests::Pump() {
    std::vector<std::unique_ptr<WebTransfer>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run without the lock: one may start another request, whose
        // own callback then waits for a later Pump.
        done.swap(finished_);
    }
    for (const auto& transfer : done) {
        // Lowered before the callback, so code asking Pending from inside it no longer counts this
        // request.
        --pending_;
        const WebResponse& response = transfer->Response();
        if (!response.error.empty())
            Log::Warning("web request ", transfer->Describe(), " failed: ", response.error);
        if (transfer->Done()) transfer->Done()(response);
    }
}

int WebRequests::Finished() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(finished_.size());
}

void WebRequests::Work() {
    while (!stopping_) {
        AdoptIncoming();
        int running = 0;
        curl_multi_perform(multi_, &running);
        CollectFinished();
        // A wakeup sent since AdoptIncoming ran is remembered by the multi handle and ends this
        // wait at once, so a new request is not left for the full second.
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

void WebRequests::AdoptIncoming() {
    std::vector<std::unique_ptr<WebTransfer>> adopted;
    {
        std::lock_guard lock(mutex_);
        adopted.swap(incoming_);
    }
    for (auto& transfer : adopted) {
        curl_multi_add_handle(multi_, transfer->Handle());
        running_.push_back(std::move(transfer));
    }
}

void WebRequests::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        curl_multi_remove_handle(multi_, message->easy_handle);
        const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& t) {
            return t->Handle() == message->easy_handle;
        });
        (*it)->Finish(message->data.result);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(*it));
        running_.erase(it);
    }
}

}  // namespace engine
