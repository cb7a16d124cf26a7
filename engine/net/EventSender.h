#pragma once
// Delivers an outbox's events to one collector endpoint as JSON batches, one batch at a time,
// through WebRequests: a frame only starts a request or reads its result, never waits on the
// network. A batch leaves the outbox only once the collector answered 2xx, so every event
// arrives at least once; each carries its id for the collector to drop repeats. A batch that
// failed on the way or on the server (5xx, 408, 429) is tried again after an exponential
// back-off with jitter; one refused with another 4xx is given up: dropped, counted and logged
// with the status. With no endpoint nothing is sent.
//
// The batch posted: {"events": [{"id": "<32 hex digits>", ...the event's own fields}, ...]}.
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/net/EventOutbox.h"
#include "engine/net/WebRequests.h"

namespace engine {

class EventSender {
public:
    struct Settings {
        std::string endpoint;          // http or https; empty: nothing is ever sent
        WebTransfer::Headers headers;  // the service's key travels here; headers are never logged
        float sendIntervalSeconds = 10.f;
        float firstRetrySeconds = 1.f;
        float longestRetrySeconds = 300.f;
        float timeoutSeconds = 10.f;
        int batchSize = 100;
    };

    // `web` may be null (no network in this scene): then nothing is sent.
    EventSender(EventOutbox& outbox, WebRequests* web, Settings settings);
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // Points at another collector (empty: stop sending); the next Pump may send at once.
    void SetEndpoint(std::string endpoint);
    bool HasEndpoint() const { return !settings_.endpoint.empty(); }
    // The next Pump sends what waits, unless a failure is being backed off from.
    void SendSoon();
    // Starts a batch when one is due; call once a frame.
    void Pump();

    bool Sending() const { return sending_; }
    // Failed batches in a row since the last one delivered or given up.
    int Failures() const { return failures_; }
    // Why the last failed batch failed; empty until one has.
    const std::string& LastError() const { return lastError_; }

private:
    using Clock = std::chrono::steady_clock;

    std::string Batch(const std::vector<EventOutbox::Event>& events, int& count);
    void Send();
    void Finished(const WebResponse& response, long long lastRow, int count);
    void ScheduleNext();
    Clock::duration RetryDelay();

    EventOutbox& outbox_;
    WebRequests* web_;
    Settings settings_;
    Clock::time_point nextSend_;
    bool soon_ = false;
    bool sending_ = false;
    int failures_ = 0;
    std::string lastError_;
    std::minstd_rand jitter_;
    // Request callbacks hold it weakly: one that finishes after this sender is gone does nothing.
    std::shared_ptr<EventSender*> self_;
};

}  // namespace engine
