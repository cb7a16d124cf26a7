/*
 * Raises gameplay events on the Analytics hub and checks what the usage and app-events clients
 * queue for sending. The fixture adds the analytics services to a scene and runs one frame; a test
 * then raises events, reads a channel's outbox back as parsed JSON and compares names and
 * parameters. Reading leaves the events queued, so tests that count them empty the outbox first or
 * filter it by name. The delivery test at the end runs frames in real time instead, until a local
 * collector has received the batches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/WebRequests.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/AppEventsClient.h"
#include "game/services/SocialAppEventsForwarder.h"
#include "game/services/UsageEventsForwarder.h"
#include "game/services/UsageStatsClient.h"
#include "tests/engine/net/Collector.h"
#include "tests/game/GameFixture.h"

using nlohmann::ordered_json;
using PlayerType = Configuration::PlayerType;

namespace {

// One queued event, cut down to what the tests compare. The parameters stay an ordered_json
// because its equality depends on key order as well as on the values.
struct Report {
    std::string name;
    ordered_json params;
};

// Parses the oldest 1000 waiting events in queue order without removing them. A body lacking
// "name" or "params" makes at() throw, which fails the test instead of yielding a half-filled
// report.
std::vector<Report> Reports(EventChannel* channel) {
    std::vector<Report> reports;
    for (const auto& event : channel->Outbox().Oldest(1000)) {
        const auto body = ordered_json::parse(event.body);
        reports.push_back({body.at("name"), body.at("params")});
    }
    return reports;
}

// Copies the matching reports in queue order, so callers can check both how often an event was
// reported and in which sequence.
std::vector<Report> Named(const std::vector<Report>& reports, const std::string& name) {
    std::vector<Report> named;
    for (const auto& report : reports)
        if (report.name == name) named.push_back(report);
    return named;
}

// The six default parameters on a fresh install, then `added`.
ordered_json DefaultsWith(const ordered_json& added) {
    // The key order matters here: objects are compared as sequences, and the log check searches
    // for this object's exact dump.
    ordered_json params = {{"total_playtime_min", 0}, {"total_playtime_sec", 0},
                           {"days_in_game", 1},       {"session_number", 1},
                           {"user_level", 0},         {"last_level", 1}};
    // A new key is appended after the defaults, while a key that already exists is overwritten in
    // its old place.
    for (const auto& [key, value] : added.items()) params[key] = value;
    return params;
}

class ForwarderTest : public ::testing::Test {
protected:
    ForwarderTest() {
        AddAnalyticsServices(scene);
        scene.Frame(0.25f);  // a step floats hold exactly: second counts come out whole
    }
    EventChannel* Usage() { return UsageStatsClient::Instance()->Channel(); }
    EventChannel* AppEvents() { return AppEventsClient::Instance()->Channel(); }
    // Takes everything up to the newest waiting row out of the outbox as if it had been delivered.
    // The empty check is needed because back() on an empty vector is undefined.
    void ForgetReports(EventChannel* channel) {
        const auto waiting = channel->Outbox().Oldest(1000);
        if (!waiting.empty())
            channel->Outbox().RemoveThrough(waiting.back().row,
                                            engine::EventOutbox::Outcome::Delivered);
    }
    // Runs whole steps until the time is reached: 2.5 s at the default step is five frames, 0 s is
    // none, and 0.6 s would round up to two frames.
    void RunSeconds(float seconds, float step = 0.5f) {
        for (float t = 0.f; t < seconds; t += step) scene.Frame(step);
    }

    // Declared before the scene, so the clean install is in place before any service starts and is
    // still there while the scene is torn down.
    CleanInstall install;
    engine::Scene scene;
};

TEST_F(ForwarderTest, EachHubEventIsReportedOnceUnderItsNameWithItsKeysAndALogLine) {
    struct Case {
        std::function<void()> raise;
        const char* name;
        ordered_json added;
    };
    // No frame runs between the cases, so the default parameters stay the same for the whole
    // table. In rank_progress the player type itself is the key and the rank is sent as a string:
    // Nextbot at 5 gives "Nextbot": "5".
    const Case cases[] = {
        {[] { Analytics::OnMenuOpen().Raise(); }, "main_menu", ordered_json::object()},
        {[] { Analytics::OnLevelStart().Raise(0, PlayerType::Human); },
         "level_start",
         {{"level", 0}, {"playerType", "Human"}}},
        {[] {
             // Only the level reaches the report; the second value of the event has no key in it.
             Analytics::OnLevelComplete().Raise({1, 0});
         },
         "level_complete",
         {{"level", 1}}},
        {[] { Analytics::OnQuestsWindowOpened().Raise(); }, "quests_window_opened",
         ordered_json::object()},
        {[] { Analytics::OnQuestRewardCollected().Raise({"kill_10"}); },
         "quest_reward_collected",
         {{"id", "kill_10"}}},
        {[] { Analytics::OnQuestGet().Raise({"win_3"}); }, "quest_get", {{"id", "win_3"}}},
        {[] { Analytics::OnQuestCompleted().Raise({"win_3"}); },
         "quest_completed",
         {{"id", "win_3"}}},
        {[] {
             // The 99 carried by the event is not what gets reported. The expected time_spent is
             // 0, since no game time has passed since the level_start case earlier in the table.
             Analytics::OnLevelFail().Raise({3, "caught", 99});
         },
         "level_fail",
         {{"level", 3}, {"reason", "caught"}, {"time_spent", 0}}},
        {[] { Analytics::OnLevelRestart().Raise(5); }, "level_restart", {{"level", 5}}},
        {[] {
             Analytics::OnCurrencyGained().Raise({"gold", "wheel", 50, 2});
         },
         "currency_gained",
         {{"currency", "gold"}, {"source", "wheel"}, {"amount", 50}, {"count", 2}}},
        {[] {
             Analytics::OnCurrencySpent().Raise({"weapon", "Rifle", 300, 1});
         },
         "currency_spent",
         {{"type", "weapon"}, {"item", "Rifle"}, {"price", 300}, {"count", 1}}},
        {[] { Analytics::OnRewardedAdShown().Raise("wheel_spin"); },
         "rewarded_ad_shown",
         {{"placement", "wheel_spin"}}},
        {[] { Analytics::OnRankProgress().Raise(PlayerType::Nextbot, 5); },
         "rank_progress",
         {{"Nextbot", "5"}}},
        {[] { Analytics::OnRankProgress().Raise(PlayerType::Human, 2); },
         "rank_progress",
         {{"Human", "2"}}},
        {[] { Analytics::OnRatingProgress().Raise(12); }, "rating_progress", {{"position", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the start-up reports and those of the previous case, so that a count of exactly
        // one also rules out a double report.
        ForgetReports(Usage());
        ::testing::internal::CaptureStderr();
        c.raise();
        // Capturing ends before the first assertion; an ASSERT that returned earlier would leave
        // stderr redirected for the tests that follow.
        const std::string log = ::testing::internal::GetCapturedStderr();
        const auto reports = Reports(Usage());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].name, c.name);
        EXPECT_EQ(reports[0].params, DefaultsWith(c.added)) << reports[0].params.dump();
        // The log carries the same parameters as the report, in the same order. It is searched
        // rather than compared whole, so other text may surround the line.
        const std::string line = std::string("<color=green>[") + c.name + "] - " +
                                 DefaultsWith(c.added).dump() + "</color>";
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

TEST_F(ForwarderTest, TheFirstFrameReportsTheGameStartAndThePlayTimeThenEveryMinute) {
    const auto reports = Reports(Usage());
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, "game_start");
    EXPECT_EQ(reports[0].params, DefaultsWith({{"count", 1}}));
    // The constructor has already run the first frame, so this ends a little past 125 s: beyond
    // the report at 120 s and short of the one at 180 s.
    RunSeconds(125.f);
    const auto playtime = Named(Reports(Usage()), "total_playtime");
    ASSERT_EQ(playtime.size(), 3u);  // at 0, 60 and 120 s
    for (const auto& report : playtime)
        EXPECT_EQ(report.params, DefaultsWith({{"minutes_total", 0}}));
    EXPECT_EQ(Named(Reports(Usage()), "game_start").size(), 1u);
}

TEST_F(ForwarderTest, AFailedLevelCountsWholeSecondsSinceTheLevelStartHalvesToEven) {
    // Both ties go to the even neighbour, 2.5 down to 2 and 3.5 up to 4. Rounding halves up would
    // give 3 for the first.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {1.f, 1}, {0.f, 0}};
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(seconds);
        // Each case starts a level anew, which restarts the count, so the seconds of earlier cases
        // don't add up.
        Analytics::OnLevelStart().Raise(2, PlayerType::Nextbot);
        RunSeconds(seconds);
        // Removes the level_fail of the previous case, which would otherwise be counted again
        // below.
        ForgetReports(Usage());
        Analytics::OnLevelFail().Raise({3, "caught", 0});
        const auto reports = Named(Reports(Usage()), "level_fail");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].params.at("time_spent"), expected);
    }
}

TEST_F(ForwarderTest, EveryFocusKeepsTheSessionActiveAndEachCompletedLevelIsAchievedOnce) {
    for (int i = 0; i < 3; ++i) {
        scene.SendApplicationFocus(false);
        scene.SendApplicationFocus(true);
        Analytics::OnLevelComplete().Raise({i + 1, 0});
    }
    const auto reports = Reports(AppEvents());
    // One activation comes from start-up and three from regaining focus; losing focus adds none.
    EXPECT_EQ(Named(reports, AppEventsClient::kActivateApp).size(), 4u);
    const auto achieved = Named(reports, AppEventsClient::kLevelAchieved);
    ASSERT_EQ(achieved.size(), 3u);
    // The level reported is the one reached, not the one finished: completing level 1 gives "to":
    // 2. The exact comparison also shows that these events carry no default parameters.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(achieved[i].params, ordered_json({{"to", i + 2}}));
}

TEST_F(ForwarderTest, DestroyedForwardersLeaveEverySlotTheyJoined) {
    // Shows that a slot was joined in the first place; without this the checks for empty slots
    // could pass with no forwarder at all.
    EXPECT_FALSE(Analytics::OnLevelComplete().Empty());
    scene.Destroy(scene.Find("Analytics"));
    // The slots are checked only after another frame, which lets the scene finish the removal.
    scene.Frame(1.f / 60.f);
    EXPECT_TRUE(Analytics::OnGameStart().Empty());
    EXPECT_TRUE(Analytics::OnLevelStart().Empty());
    EXPECT_TRUE(Analytics::OnLevelComplete().Empty());
    EXPECT_TRUE(Analytics::OnMenuOpen().Empty());
    EXPECT_TRUE(Analytics::OnLevelFail().Empty());
    EXPECT_TRUE(Analytics::OnRatingProgress().Empty());
    EXPECT_TRUE(Analytics::OnRankProgress().Empty());
    EXPECT_TRUE(Analytics::OnQuestCompleted().Empty());
}

// The game's own services against a real local collector: settings from the preferences,
// the key sent and never logged, a level start sending what waits at once.
TEST(ForwarderDeliveryTest, ReportsReachTheCollectorNamedKeyedAndTypedAsTheyWereSent) {
    using Clock = std::chrono::steady_clock;
    Collector collector;
    CleanInstall install;
    // The settings have to be stored before the services are added below. The collector is
    // declared ahead of the scene and so outlives whatever the scene still has running.
    engine::Prefs::SetString(UsageStatsClient::kSetup.endpointKey, collector.Url());
    engine::Prefs::SetString(UsageStatsClient::kSetup.appKeyKey, "k-secret-1");
    // An address of a kind the client refuses. It leaves the app-events channel without an
    // endpoint, so the requests counted below come from the usage channel alone.
    engine::Prefs::SetString(AppEventsClient::kSetup.endpointKey, "ftp://example.org/events");
    engine::Scene scene;
    scene.AddSystem<engine::WebRequests>();
    ::testing::internal::CaptureStderr();
    AddAnalyticsServices(scene);
    // Alternates frames with short real sleeps, because the requests need wall-clock time and not
    // just game time. The condition is evaluated once more on return, so success in the very last
    // frame still counts.
    const auto framesUntil = [&](auto done, std::chrono::seconds patience) {
        const auto giveUp = Clock::now() + patience;
        while (!done() && Clock::now() < giveUp) {
            scene.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    const bool started =
        framesUntil([&] { return collector.Requests() == 1; }, std::chrono::seconds(20));
    Analytics::OnLevelStart().Raise(4, PlayerType::Nextbot);
    // Well before the next regular batch: the level start sends it.
    const bool flushed =
        framesUntil([&] { return collector.Requests() == 2; }, std::chrono::seconds(5));
    // Read before the assertion, both to restore stderr if it fails and to show the log as the
    // failure message.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started && flushed) << log;
    const auto batches = collector.Batches();
    EXPECT_EQ(batches[0].authorization, "Bearer k-secret-1");
    const auto& first = batches[0].body.at("events");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].at("name"), "game_start");
    // Numbers must arrive as JSON integers, not as strings or floating-point values.
    EXPECT_TRUE(first[0].at("params").at("count").is_number_integer());
    const auto& levelStart = batches[1].body.at("events").at(0);
    EXPECT_EQ(levelStart.at("name"), "level_start");
    EXPECT_EQ(levelStart.at("params").at("level"), 4);
    EXPECT_EQ(levelStart.at("params").at("playerType"), "Nextbot");
    EXPECT_TRUE(levelStart.at("params").at("session_number").is_number_integer());
    EXPECT_EQ(log.find("k-secret-1"), std::string::npos) << log;
    EXPECT_NE(log.find("setting app_events_endpoint is not usable"), std::string::npos) << log;
    // The warning names the setting but must not repeat the address stored in it.
    EXPECT_EQ(log.find("example.org"), std::string::npos) << log;
    EXPECT_EQ(AppEventsClient::Instance()->Channel()->Sender().HasEndpoint(), false);
}

}  // namespace
