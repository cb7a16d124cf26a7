/*
 * Console commands that redirect, feed and show the two analytics services. The endpoint command
 * and the dump reach each service's channel through a lookup that gives null when the service has
 * no instance. Raising takes another way: it fills a payload and raises it on the matching
 * Analytics event, without touching a channel. A handler that fails returns false with the reason
 * in out.
 */
#include "app/commands/AnalyticsCommands.h"

#include "app/commands/ParseNumber.h"
#include "engine/net/WebAddress.h"
#include "game/services/Analytics.h"
#include "game/services/AppEventsClient.h"
#include "game/services/UsageStatsClient.h"

using engine::Console;

namespace {

// Looked up afresh for each use and not kept, so a command does not hold a channel from an earlier
// scene.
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
    // The address is checked before either channel is touched, so a bad one changes nothing.
    if (!engine::IsWebAddress(a[0], reason)) return out = reason + ": " + a[0], false;
    EventChannel* usage = UsageChannel();
    EventChannel* appEvents = AppEventsChannel();
    // One service is enough: only when both are missing does the command fail, and the loop skips
    // a missing one.
    if (!usage && !appEvents) return out = "no analytics services in this scene", false;
    for (EventChannel* channel : {usage, appEvents})
        if (channel) channel->SetEndpoint(a[0]);
    return true;
}

// 0 is the lowest number accepted, so "0" passes while "-1" and "abc" fail with a message.
bool Count(const std::string& text, int& value, std::string& out) {
    if (ParseNumber(text, value, 0)) return true;
    out = "not a whole number from 0: " + text;
    return false;
}

// Returns false in every case, so a caller can return its result directly.
bool WrongValues(std::string_view event, const char* expected, std::string& out) {
    out = std::string(event) + " takes " + expected;
    return false;
}

// The hub events no screen raises, with their payload typed in, so the tester can follow each
// through the forwarder to the collector.
bool Raise(const Console::Args& a, std::string& out) {
    const std::string& event = a[0];
    // The event's name is not counted. Registration allows 0 to 4 values, so each branch checks
    // its own number before it reads past a[0].
    const std::size_t values = a.size() - 1;
    if (event == "OnLevelFail") {
        Analytics::LevelFailData info;
        if (values != 2) return WrongValues(event, "<level> <reason>", out);
        // A bad number returns before Raise, so no half-filled event goes out.
        if (!Count(a[1], info.Level, out)) return false;
        info.Reason = a[2];
        Analytics::OnLevelFail().Raise(info);
    } else if (event == "OnCurrencyGained") {
        Analytics::CurrencyGainedData info;
        if (values != 4) return WrongValues(event, "<currency> <source> <amount> <count>", out);
        // The two texts come before the two numbers: for "OnCurrencyGained coins shop 5 1",
        // Currency is coins, Source is shop, Amount is 5 and Count is 1.
        if (!Count(a[3], info.Amount, out) || !Count(a[4], info.Count, out)) return false;
        info.Currency = a[1];
        info.Source = a[2];
        Analytics::OnCurrencyGained().Raise(info);
    } else if (event == "OnCurrencySpent") {
        Analytics::CurrencySpentData info;
        if (values != 4) return WrongValues(event, "<type> <item> <price> <count>", out);
        if (!Count(a[3], info.Price, out) || !Count(a[4], info.Count, out)) return false;
        info.Type = a[1];
        info.Item = a[2];
        Analytics::OnCurrencySpent().Raise(info);
    } else if (event == "OnRewardedAdShown") {
        if (values != 1) return WrongValues(event, "<placement>", out);
        Analytics::OnRewardedAdShown().Raise(a[1]);
    } else {
        out = "not an event the console raises: " + event +
              " (OnLevelFail, OnCurrencyGained, OnCurrencySpent, OnRewardedAdShown)";
        return false;
    }
    return true;
}

// A missing service appears in the dump as null, so its key is still there.
nlohmann::json Describe(const EventChannel* channel) {
    return channel ? channel->Describe() : nlohmann::json();
}

}  // namespace

void RegisterAnalyticsCommands(Console& console) {
    console.Register({"analytics.endpoint", "<url>",
                      "send both services' events to this http(s) collector for this run", 1, 1,
                      SetEndpoint});
    console.Register({"analytics.raise", "<event> <values...>",
                      "raise a usage event no screen raises: OnLevelFail <level> <reason>, "
                      "OnCurrencyGained|OnCurrencySpent <text> <text> <n> <n>, "
                      "OnRewardedAdShown <placement>",
                      1, 5, Raise});
    // The channels are looked up when the dump is made, not at registration.
    console.AddDumpSection("analytics", [] {
        return nlohmann::json{{"usage", Describe(UsageChannel())},
                              {"appEvents", Describe(AppEventsChannel())}};
    });
}
