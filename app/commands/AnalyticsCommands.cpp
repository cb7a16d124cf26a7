#include "app/commands/AnalyticsCommands.h"

#include "engine/net/WebAddress.h"
#include "game/services/AppEventsClient.h"
#include "game/services/UsageStatsClient.h"

using engine::Console;

namespace {

EventChannel* UsageChannel() {
    UsageStatsClient* client = UsageStatsClient::Instance();
    return client ? client->Channel() : nullptr;
}

EventChannel* AppEventsChannel() {
    AppEventsClient* client = AppEventsClient::Instance();
    return client ? client->Channel() : nullptr;
}

bool SetEndpoint(const Console::Args& a, std::string& out) {
    std::string reason;
    if (!engine::IsWebAddress(a[0], reason)) return out = reason + ": " + a[0], false;
    EventChannel* usage = UsageChannel();
    EventChannel* appEvents = AppEventsChannel();
    if (!usage && !appEvents) return out = "no analytics services in this scene", false;
    for (EventChannel* channel : {usage, appEvents})
        if (channel) channel->SetEndpoint(a[0]);
    return true;
}

nlohmann::json Describe(const EventChannel* channel) {
    return channel ? channel->Describe() : nlohmann::json();
}

}  // namespace

void RegisterAnalyticsCommands(Console& console) {
    console.Register({"analytics.endpoint", "<url>",
                      "send both services' events to this http(s) collector for this run", 1, 1,
                      SetEndpoint});
    console.AddDumpSection("analytics", [] {
        return nlohmann::json{{"usage", Describe(UsageChannel())},
                              {"appEvents", Describe(AppEventsChannel())}};
    });
}
