#include "engine/net/EventSender.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A client error other than a timeout or a rate limit: the collector will never take the batch.
bool IsRefused(long status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

std::chrono::steady_clock::duration Seconds(float seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(seconds));
}

}  // namespace

EventSender::EventSender(EventOutbox& outbox, WebRequests* web, Settings settings)
    : outbox_(outbox),
      web_(web),
      settings_(std::move(settings)),
      nextSend_(Clock::now()),
      jitter_(std::random_device{}()),
      self_(std::make_shared<EventSender*>(this)) {}

void EventSender::SetEndpoint(std::string endpoint) {
    settings_.endpoint = std::move(endpoint);
    failures_ = 0;
    nextSend_ = Clock::now();
}

void EventSender::SendSoon() {
    // Kept through a batch on its way, whose success would otherwise set the next one later.
    if (failures_ == 0) soon_ = true;
}

void EventSender::Pump() {
    if (!HasEndpoint() || !web_ || sending_ || outbox_.Length() == 0) return;
    if (!soon_ && Clock::now() < nextSend_) return;
    soon_ = false;
    Send();
}

// The batch's text; an event that is no JSON object is given up, since no retry can mend it.
std::string EventSender::Batch(const std::vector<EventOutbox::Event>& events, int& count) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& event : events) {
        auto fields = nlohmann::ordered_json::parse(event.body, nullptr, false);
        if (!fields.is_object()) {
            Log::Error("event outbox ", outbox_.Path(), ": event ", event.id,
                       " is not a JSON object; dropped");
            outbox_.GiveUp(event.row);
            continue;
        }
        nlohmann::ordered_json item = {{"id", event.id}};
        item.update(fields);
        list.push_back(std::move(item));
    }
    count = static_cast<int>(list.size());
    return nlohmann::ordered_json{{"events", std::move(list)}}.dump();
}

void EventSender::Send() {
    const auto events = outbox_.Oldest(settings_.batchSize);
    if (events.empty()) {
        // Events wait but cannot be read (logged): backed off like a failed batch, not retried
        // every frame.
        ++failures_;
        lastError_ = "the outbox cannot be read";
        nextSend_ = Clock::now() + RetryDelay();
        return;
    }
    int count = 0;
    std::string batch = Batch(events, count);
    if (count == 0) return;
    sending_ = true;
    const long long lastRow = events.back().row;
    std::weak_ptr<EventSender*> self = self_;
    web_->Post(
        settings_.endpoint, std::move(batch), "application/json", settings_.headers,
        [self, lastRow, count](const WebResponse& response) {
            if (const auto sender = self.lock()) (*sender)->Finished(response, lastRow, count);
        },
        settings_.timeoutSeconds);
}

void EventSender::Finished(const WebResponse& response, long long lastRow, int count) {
    sending_ = false;
    if (response.Succeeded()) {
        failures_ = 0;
        outbox_.RemoveThrough(lastRow, EventOutbox::Outcome::Delivered);
        ScheduleNext();
        return;
    }
    lastError_ =
        response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
    if (IsRefused(response.status)) {
        Log::Error("events from ", outbox_.Path(), " refused by the collector (", lastError_, "); ",
                   count, " dropped");
        failures_ = 0;
        outbox_.RemoveThrough(lastRow, EventOutbox::Outcome::GivenUp);
        ScheduleNext();
        return;
    }
    ++failures_;
    soon_ = false;
    const auto delay = RetryDelay();
    Log::Warning("events from ", outbox_.Path(), " not delivered (", lastError_,
                 "); trying again in ", std::lround(std::chrono::duration<float>(delay).count()),
                 " s");
    nextSend_ = Clock::now() + delay;
}

// A full outbox drains batch after batch; otherwise new events gather for a while.
void EventSender::ScheduleNext() {
    nextSend_ = Clock::now() + (outbox_.Length() >= settings_.batchSize
                                    ? Clock::duration::zero()
                                    : Seconds(settings_.sendIntervalSeconds));
}

// Doubling from the first delay up to the longest, each drawn from its upper half so that
// many devices failing together do not come back together.
EventSender::Clock::duration EventSender::RetryDelay() {
    const float doubled =
        settings_.firstRetrySeconds * std::exp2(static_cast<float>(std::min(failures_ - 1, 30)));
    const float ceiling = std::min(settings_.longestRetrySeconds, doubled);
    return Seconds(std::uniform_real_distribution<float>(0.5f, 1.f)(jitter_) * ceiling);
}

}  // namespace engine
