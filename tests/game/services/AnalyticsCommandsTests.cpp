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
        EXPECT_EQ(output.empty(), accepted) << output;
    }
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

}  // namespace
