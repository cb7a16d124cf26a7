/*
 * Subscribes one handler to each analytics slot it follows and turns the raised events into named
 * reports. Handlers pass their own parameters to Report, which lays them over the defaults, hands
 * the result to the statistics client and logs it. Awake has to subscribe before Start raises the
 * game start, or this component would miss that event. LevelStart and LevelFail share the start
 * time from which the time spent is worked out, and OnDestroy ends the subscriptions.
 */
#include "game/services/UsageEventsForwarder.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/EnumNames.h"
#include "game/services/UsageStatsClient.h"

using Analytics = Orvik::Analytics::Analytics;
using Parameters = Analytics::Parameters;

namespace {

constexpr float kPlaytimeReportSeconds = 60.f;

// Keeps keys unique: a known key gets the new value at its old position, a new one goes to the
// end. Putting b=5 into a=1, b=2, c=3 gives a=1, b=5, c=3.
void Put(Parameters& parameters, const Parameters::value_type& entry) {
    for (auto& existing : parameters)
        if (existing.first == entry.first) {
            existing.second = entry.second;
            return;
        }
    parameters.push_back(entry);
}

nlohmann::ordered_json ToJson(const Parameters& parameters) {
    // Made an object explicitly, so that an empty parameter list is written as {} and not as null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The visit assigns the value in its own type, so numbers stay numbers and text stays text in
    // the JSON.
    for (const auto& [key, value] : parameters)
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    return json;
}

std::string SideName(Configuration::PlayerType side) {
    return std::string(NameOf(side));
}

}  // namespace

// The argument types are deduced from both the slot and the handler, so a handler whose parameters
// differ from its event's does not compile.
template <class... Args>
void UsageEventsForwarder::Subscribe(MulticastEvent<Args...>& (*slot)(),
                                     void (UsageEventsForwarder::*handler)(Args...)) {
    // The stored lambda holds a plain this, so the subscription must not outlive the component;
    // the token is what lets OnDestroy remove it.
    const int token =
        slot().Subscribe([this, handler](Args... args) { (this->*handler)(args...); });
    // The slot is looked up again when leaving: tests start a new session in between.
    unsubscribe_.push_back([slot, token] { slot().Unsubscribe(token); });
}

void UsageEventsForwarder::Awake() {
    data.clear();
    Subscribe(&Analytics::OnGameStart, &UsageEventsForwarder::GameStart);
    Subscribe(&Analytics::OnLevelStart, &UsageEventsForwarder::LevelStart);
    Subscribe(&Analytics::OnLevelComplete, &UsageEventsForwarder::LevelComplete);
    Subscribe(&Analytics::OnMenuOpen, &UsageEventsForwarder::MenuOpen);
    Subscribe(&Analytics::OnLevelFail, &UsageEventsForwarder::LevelFail);
    Subscribe(&Analytics::OnLevelRestart, &UsageEventsForwarder::LevelRestart);
    Subscribe(&Analytics::OnCurrencyGained, &UsageEventsForwarder::CurrencyGained);
    Subscribe(&Analytics::OnCurrencySpent, &UsageEventsForwarder::CurrencySpent);
    Subscribe(&Analytics::OnRewardedAdShown, &UsageEventsForwarder::RewardedAdShown);
    Subscribe(&Analytics::OnQuestsWindowOpened, &UsageEventsForwarder::QuestsWindowOpened);
    Subscribe(&Analytics::OnQuestRewardCollected, &UsageEventsForwarder::QuestRewardCollected);
    Subscribe(&Analytics::OnQuestGet, &UsageEventsForwarder::QuestGet);
    Subscribe(&Analytics::OnQuestCompleted, &UsageEventsForwarder::QuestCompleted);
    Subscribe(&Analytics::OnRankProgress, &UsageEventsForwarder::RankProgress);
    Subscribe(&Analytics::OnRatingProgress, &UsageEventsForwarder::RatingProgress);
}

void UsageEventsForwarder::Start() {
    // The slot includes this component's own GameStart from Awake, so the raise produces the
    // "game_start" report as well as reaching other subscribers.
    if (!Analytics::OnGameStart().Empty())
        Analytics::OnGameStart().Raise(Analytics::SessionNumber());
    StartTask(PlaytimeTask(), "TotalPlaytime");
}

void UsageEventsForwarder::OnDestroy() {
    // Each entry removes one subscription. Clearing the list afterwards means that a token is not
    // given back twice.
    for (const auto& leave : unsubscribe_) leave();
    unsubscribe_.clear();
}

engine::Task UsageEventsForwarder::PlaytimeTask() {
    while (true) {
        // Reports once immediately and then after each wait. The cast drops any fraction, so 12.9
        // minutes would go out as 12.
        TotalPlaytime(static_cast<int>(Analytics::TotalPlaytimeMin()));
        co_await engine::WaitSeconds(kPlaytimeReportSeconds);
    }
}

void UsageEventsForwarder::Report(const std::string& name, const Parameters& added) {
    // Starting from the defaults each time keeps one event's parameters from leaking into the
    // next.
    data = Analytics::DefaultData();
    for (const auto& entry : added) Put(data, entry);
    const nlohmann::ordered_json parameters = ToJson(data);
    // Without a client the event is not sent, but the log line below is still written.
    if (auto* service = UsageStatsClient::Instance()) service->ReportEvent(name, parameters);
    engine::Log::Info("<color=green>[", name, "] - ", parameters.dump(), "</color>");
}

void UsageEventsForwarder::GameStart(int sessions) {
    // The count is widened to 64 bits before it enters the parameter list, as are the other
    // integers reported here.
    Report("game_start", {{"count", std::int64_t{sessions}}});
}

void UsageEventsForwarder::LevelStart(int level, Configuration::PlayerType playerType) {
    Report("level_start", {{"level", std::int64_t{level}}, {"playerType", SideName(playerType)}});
    // Asks for the buffered events to go out now; the report just made is handed over first so
    // that it can be among them.
    if (auto* service = UsageStatsClient::Instance()) service->SendBufferedEvents();
    // LevelFail measures from here. LevelRestart leaves this value alone, so only another level
    // start resets it.
    time = engine::Time::RealtimeSinceStartup();
}

void UsageEventsForwarder::LevelComplete(Analytics::LevelCompleteData info) {
    Report("level_complete", {{"level", std::int64_t{info.Level}}});
    if (auto* service = UsageStatsClient::Instance()) service->SendBufferedEvents();
}

void UsageEventsForwarder::MenuOpen() {
    Report("main_menu");
}

void UsageEventsForwarder::QuestsWindowOpened() {
    Report("quests_window_opened");
}

void UsageEventsForwarder::QuestRewardCollected(Analytics::QuestItemData quest) {
    Report("quest_reward_collected", {{"id", quest.Id}});
}

void UsageEventsForwarder::QuestGet(Analytics::QuestItemData quest) {
    Report("quest_get", {{"id", quest.Id}});
}

void UsageEventsForwarder::QuestCompleted(Analytics::QuestItemData quest) {
    Report("quest_completed", {{"id", quest.Id}});
}

// The event's own TimeSpent is overwritten with the real seconds since the last level start.
// Started at 100 and failed at 162.5, a level gives 62.5 and reports 62; failed at 163.5, it
// reports 64. With no level start yet, the time counts from start-up.
void UsageEventsForwarder::LevelFail(Analytics::LevelFailData info) {
    // Halves go to the even neighbour.
    info.TimeSpent = static_cast<int>(std::nearbyint(engine::Time::RealtimeSinceStartup() - time));
    Report("level_fail", {{"level", std::int64_t{info.Level}},
                          {"reason", info.Reason},
                          {"time_spent", std::int64_t{info.TimeSpent}}});
}

void UsageEventsForwarder::LevelRestart(int level) {
    Report("level_restart", {{"level", std::int64_t{level}}});
}

void UsageEventsForwarder::CurrencyGained(Analytics::CurrencyGainedData info) {
    Report("currency_gained", {{"currency", info.Currency},
                               {"source", info.Source},
                               {"amount", std::int64_t{info.Amount}},
                               {"count", std::int64_t{info.Count}}});
}

void UsageEventsForwarder::CurrencySpent(Analytics::CurrencySpentData info) {
    Report("currency_spent", {{"type", info.Type},
                              {"item", info.Item},
                              {"price", std::int64_t{info.Price}},
                              {"count", std::int64_t{info.Count}}});
}

void UsageEventsForwarder::RewardedAdShown(std::string placement) {
    Report("rewarded_ad_shown", {{"placement", placement}});
}

// The parameter's key varies with the side, so each side's rank has its own name; rank 3 is sent
// as the string "3".
void UsageEventsForwarder::RankProgress(Configuration::PlayerType playerType, int rank) {
    // The rank goes as text under the side's name.
    Report("rank_progress", {{SideName(playerType), std::to_string(rank)}});
}

void UsageEventsForwarder::RatingProgress(int pos) {
    Report("rating_progress", {{"position", std::int64_t{pos}}});
}

// Called by PlaytimeTask directly and not through an analytics slot.
void UsageEventsForwarder::TotalPlaytime(int minutes) {
    Report("total_playtime", {{"minutes_total", std::int64_t{minutes}}});
}
