#pragma once
// The outbox and sender of one outside service, set up from its settings. The endpoint and
// the application key are preference keys, empty by default: then events stay on the device
// (the outbox keeps the newest up to its capacity) and nothing touches the network.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/net/EventOutbox.h"
#include "engine/net/EventSender.h"

class EventChannel {
public:
    struct Setup {
        const char* outboxFile;   // in the data directory
        const char* endpointKey;  // preference keys of the settings
        const char* appKeyKey;
    };
    static constexpr int kCapacity = 5000;

    EventChannel(const Setup& setup, engine::WebRequests* web);

    bool IsOpen() const { return outbox_.IsOpen(); }
    // Keeps one event for the collector: its name, when it happened and its parameters.
    void Post(std::string_view name, const nlohmann::ordered_json& parameters);
    // Points at another collector for this run only; the setting is left as it is.
    void SetEndpoint(std::string endpoint) { sender_.SetEndpoint(std::move(endpoint)); }
    void SendSoon() { sender_.SendSoon(); }
    void Pump() { sender_.Pump(); }

    const engine::EventOutbox& Outbox() const { return outbox_; }
    engine::EventOutbox& Outbox() { return outbox_; }
    const engine::EventSender& Sender() const { return sender_; }
    // What `dump` shows: outbox length, sent, dropped, the last error.
    nlohmann::json Describe() const;

private:
    static engine::EventSender::Settings SettingsFrom(const Setup& setup);

    engine::EventOutbox outbox_;
    engine::EventSender sender_;
};
