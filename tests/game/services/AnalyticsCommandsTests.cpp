/*
 * Runs the analytics console commands against real services in a small scene and checks both the
 * reply and what lands in the event outbox. The fixture adds the services and plays one frame
 * before it registers the commands, so the start-up events are already queued when a test begins.
 * Commands report success through the result of Execute and explain a refusal through the captured
 * output.
 */
#include <gtest/gtest.h>

#include "app/commands/AnalyticsCommands.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/UsageStatsClient.h"
#include "tests/game/GameFixture.h"

namespace {

class AnalyticsCommandsTest : public ::testing::Test {
protected:
    AnalyticsCommandsTest() {
        AddAnalyticsServices(scene);
        scene.Frame(1.f / 60.f);
        RegisterAnalyticsCommands(console);
        console.SetOutput([this](std::string_view text) { output += text; });
    }

    // Declared before the scene, so the clean state is in place before the scene is built and
    // outlasts it.
    CleanInstall install;
    engine::Scene scene;
    engine::Console console;
    std::string output;
};

TEST_F(AnalyticsCommandsTest, AnEndpointIsTakenOnlyAsAnHttpOrHttpsAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"https://collector.example.org/events", true}, {"http://127.0.0.1:8080/events", true},
        {"ftp://collector.example.org/events", false},  {"file:///etc/passwd", false},
        {"collector.example.org/events", false},        {"http://", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);
        output.clear();
        EXPECT_EQ(console.Execute(std::string("analytics.endpoint ") + url), accepted) << output;
        // Acceptance is silent and a refusal has to say something, so the output is empty exactly
        // when the address is taken.
        EXPECT_EQ(output.empty(), accepted) << output;
    }
    // Four refusals came after the last accepted address, so this also shows that a refused one
    // does not clear the endpoint in use.
    EXPECT_TRUE(UsageStatsClient::Instance()->Channel()->Sender().HasEndpoint());
}

TEST_F(AnalyticsCommandsTest, DumpShowsEachServicesOutboxSentDroppedAndLastError) {
    const auto analytics = console.Dump().at("analytics");
    for (const char* service : {"usage", "appEvents"}) {
        SCOPED_TRACE(service);
        const auto& shown = analytics.at(service);
        for (const char* field : {"outbox", "sent", "dropped", "lastError"})
            EXPECT_TRUE(shown.contains(field)) << shown.dump();
        EXPECT_EQ(shown.at("endpointSet"), false);
        EXPECT_EQ(shown.at("sent"), 0);
    }
    EXPECT_EQ(analytics.at("usage").at("outbox"), 2);      // game_start and total_playtime
    EXPECT_EQ(analytics.at("appEvents").at("outbox"), 1);  // activate_app
}

// The events no screen raises reach the outbox from the console with the values typed; a
// wrong count or a bad number raises nothing.
TEST_F(AnalyticsCommandsTest, RaiseSendsTheEventsNoScreenRaisesWithTheValuesTyped) {
    struct Case {
        const char* line;
        const char* name;  // reported, or null: refused
        nlohmann::json added;
        std::size_t ownKeys;  // over the six defaults; a failed level adds its time spent
    };
    // The quotes make "double reward" a single argument. The refused rows cover a missing
    // argument, a negative level, a word in place of a number and an event that cannot be raised
    // from here.
    const Case cases[] = {
        {"analytics.raise OnLevelFail 3 caught",
         "level_fail",
         {{"level", 3}, {"reason", "caught"}},
         3},
        {"analytics.raise OnCurrencyGained gold round_end 150 2",
         "currency_gained",
         {{"currency", "gold"}, {"source", "round_end"}, {"amount", 150}, {"count", 2}},
         4},
        {"analytics.raise OnCurrencySpent weapon Weapon_3 900 1",
         "currency_spent",
         {{"type", "weapon"}, {"item", "Weapon_3"}, {"price", 900}, {"count", 1}},
         4},
        {"analytics.raise OnRewardedAdShown \"double reward\"",
         "rewarded_ad_shown",
         {{"placement", "double reward"}},
         1},
        {"analytics.raise OnLevelFail 3", nullptr, {}, 0},
        {"analytics.raise OnLevelFail -1 caught", nullptr, {}, 0},
        {"analytics.raise OnCurrencySpent weapon Weapon_3 lots 1", nullptr, {}, 0},
        {"analytics.raise OnMenuOpen", nullptr, {}, 0},
    };
    EventChannel* usage = UsageStatsClient::Instance()->Channel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The limit is far above the handful of events queued here, so the sizes before and after
        // can be compared.
        const auto before = usage->Outbox().Oldest(1000);
        output.clear();
        EXPECT_EQ(console.Execute(c.line), c.name != nullptr) << output;
        const auto after = usage->Outbox().Oldest(1000);
        if (!c.name) {
            EXPECT_EQ(after.size(), before.size());
            EXPECT_FALSE(output.empty());
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        const auto sent = nlohmann::json::parse(after.back().body);
        EXPECT_EQ(sent.at("name"), c.name);
        for (const auto& [key, value] : c.added.items())
            EXPECT_EQ(sent.at("params").at(key), value) << key;
        // Counting the keys catches unexpected extras: level_fail must carry 6 + 3 = 9, although
        // only two of its own are compared by value.
        EXPECT_EQ(sent.at("params").size(), 6 + c.ownKeys) << sent.dump();
    }
}

}  // namespace
