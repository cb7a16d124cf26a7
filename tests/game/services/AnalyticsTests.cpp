/*
 * Checks the figures attached to analytics events and the slots that game code raises. Each test
 * starts from a clean install, because the session count and play time are kept in the
 * preferences.
 */
#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
};

TEST_F(AnalyticsTest, EachProcessCountsOneSession) {
    EXPECT_EQ(Analytics::SessionNumber(), 1);
    EXPECT_EQ(Analytics::SessionNumber(), 1);
    // Written out before the relaunch, so that the next process finds the first session and counts
    // 2.
    engine::Prefs::Save();
    install.Relaunch();
    EXPECT_EQ(Analytics::SessionNumber(), 2);
}

TEST_F(AnalyticsTest, DefaultDataOnAFreshInstall) {
    const Analytics::Parameters expected{{"total_playtime_min", 0}, {"total_playtime_sec", 0},
                                         {"days_in_game", 1},       {"session_number", 1},
                                         {"user_level", 0},         {"last_level", 1}};
    EXPECT_EQ(Analytics::DefaultData(), expected);
}

TEST_F(AnalyticsTest, PlayTimeGivesMinutesAndDays) {
    struct Case {
        long long seconds;
        long long minutes;
        int days;
    };
    // Minutes are cut down, so 119 seconds give 1. Days fit one plus the play time in days,
    // rounded half to even: 12 hours is 0.5, giving 1 + 0, and 36 hours is 1.5, giving 1 + 2.
    const Case cases[] = {{119, 1, 1}, {12 * 3600, 720, 1}, {36 * 3600, 2160, 3}, {0, 0, 1}};
    for (const auto& c : cases) {
        Analytics::SetTotalPlaytimeSec(c.seconds);
        EXPECT_EQ(Analytics::TotalPlaytimeMin(), c.minutes) << c.seconds;
        EXPECT_EQ(Analytics::DaysInGame(), c.days) << c.seconds;
    }
    // A stored value that is not a number must read as zero.
    engine::Prefs::SetString("total_playtime_sec", "lots");
    EXPECT_EQ(Analytics::TotalPlaytimeSec(), 0);
}

TEST_F(AnalyticsTest, SlotsCallEveryHandlerInOrderAndForgetUnsubscribedOnes) {
    std::vector<std::string> calls;
    auto& slot = Analytics::OnLevelStart();
    EXPECT_TRUE(slot.Empty());
    const int first = slot.Subscribe(
        [&](int map, Configuration::PlayerType) { calls.push_back("a" + std::to_string(map)); });
    slot.Subscribe(
        [&](int map, Configuration::PlayerType) { calls.push_back("b" + std::to_string(map)); });
    slot.Raise(3, Configuration::PlayerType::Human);
    // Only the handler with this id goes, so the second raise adds b4 alone.
    slot.Unsubscribe(first);
    slot.Raise(4, Configuration::PlayerType::Human);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "b4"}));
}

}  // namespace
