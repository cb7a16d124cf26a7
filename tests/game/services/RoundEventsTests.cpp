/*
 * Loads a match for one side, shows the round-end window and records which level events it raises
 * on the Analytics hub. SetUp builds the scene and subscribes a listener for completed levels and
 * one for restarts, Play picks the side and loads the map, and the tests compare what the two
 * listeners collected.
 */
#include <gtest/gtest.h>

#include "game/data/MatchChoice.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/services/Analytics.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Side = Configuration::PlayerType;

// The round-end window's usage events, heard on the hub.
class RoundEventsTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::string problem;
    std::vector<int> completed;
    std::vector<int> restarted;
    int completeToken = 0;
    int restartToken = 0;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        completeToken = Analytics::OnLevelComplete().Subscribe(
            [this](Analytics::LevelCompleteData info) { completed.push_back(info.Level); });
        restartToken =
            Analytics::OnLevelRestart().Subscribe([this](int map) { restarted.push_back(map); });
    }
    // The listeners capture this fixture and the hub outlives it, so a subscription left behind
    // would call into a destroyed object.
    void TearDown() override {
        Analytics::OnLevelComplete().Unsubscribe(completeToken);
        Analytics::OnLevelRestart().Unsubscribe(restartToken);
    }
    // The side and map are chosen before loading. A failed ASSERT here leaves only Play, not the
    // calling test.
    void Play(Side side) {
        MenuWindow::SelectedPlayer = side;
        MenuWindow::SelectedMap = MatchChoice::MenuMap();
        ASSERT_TRUE(MatchFlow::LoadMap(MenuWindow::SelectedMap, problem)) << problem;
        scene.Frame(1.f / 60.f);
    }
    static RespawnWindow& Window() { return *RespawnWindow::Find(); }
};

TEST_F(RoundEventsTest, AWonRoundReportsTheLevelCompletedOneBased) {
    Saves::Level() = 4;
    Play(Side::Human);
    Window().Show(true);
    ASSERT_TRUE(Window().PlayerTeamWins());
    // The saved level counts from zero: 4 is reported as 5.
    EXPECT_EQ(completed, std::vector<int>{5});
    EXPECT_TRUE(restarted.empty());
}

TEST_F(RoundEventsTest, ALostRoundPlayedAgainReportsARestartOfTheSelectedMap) {
    Play(Side::Nextbot);
    // The same argument as in the won round, so it is the side played that turns the result into a
    // loss.
    Window().Show(true);
    ASSERT_FALSE(Window().PlayerTeamWins());
    Window().Callback_Respawn();
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(restarted, std::vector<int>{static_cast<int>(MenuWindow::SelectedMap)});
}

}  // namespace
