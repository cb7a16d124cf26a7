#pragma once
// Our client of the usage-statistics service: named events with their parameters, kept in
// the data directory's "usage_stats.sqlite" until the collector has them. Its settings are the
// preference keys "usage_stats_endpoint" and "usage_stats_key".
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"
#include "game/services/EventChannel.h"

class UsageStatsClient : public engine::Singleton<UsageStatsClient> {
public:
    static constexpr EventChannel::Setup kSetup{"usage_stats.sqlite", "usage_stats_endpoint",
                                                "usage_stats_key"};

    // Reports an event; it reaches the collector with the next batch.
    void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters);
    // Sends the buffered events now rather than with the next batch.
    void SendBufferedEvents();
    // Null before Awake.
    EventChannel* Channel() { return channel_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<EventChannel> channel_;
};
