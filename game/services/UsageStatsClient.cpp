/*
 * Creates the event channel in Awake and pumps it on each update; events reported before Awake are
 * dropped, since there is no channel to hold them.
 */
#include "game/services/UsageStatsClient.h"

#include "engine/net/WebRequests.h"

void UsageStatsClient::Awake() {
    channel_ = std::make_unique<EventChannel>(kSetup, GetScene().GetSystem<engine::WebRequests>());
}

void UsageStatsClient::Update() {
    channel_->Pump();
}

void UsageStatsClient::ReportEvent(std::string_view name,
                                   const nlohmann::ordered_json& parameters) {
    if (channel_) channel_->Post(name, parameters);
}

void UsageStatsClient::SendBufferedEvents() {
    if (channel_) channel_->SendSoon();
}
