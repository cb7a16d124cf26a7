/*
 * Drives whole rounds through MatchFlow, loading a map, starting, restarting and leaving, and
 * checks what the game window, level and lobby show afterwards. A map has to be loaded before a
 * round can start, and a refused call returns false with the reason in `problem`. Time passes only
 * when a test runs frames, so checks made straight after a call see the effect of that call alone.
 * The window, the map and the selected side are reached through static access.
 */
#include <gtest/gtest.h>

#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Side = Configuration::PlayerType;
using MapType = Configuration::MapType;

// The whole game scene; the first frame has not run yet, as in a console batch at start-up.
class MatchFlowTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::string problem;

    void SetUp() override {
        // A fatal check returns from its function, which a constructor does not allow, so the
        // scene is built in SetUp.
        ASSERT_NE(BuildMatchScene(scene, 11), nullptr);
        // The choice is static and outlives a test, so it is reset here in case an earlier one
        // picked the other side.
        MenuWindow::SelectedPlayer = Side::Human;
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest whole frame: 0.1 s runs 6 frames and 12 s runs 720.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) scene.Frame(1.f / 60.f);
    }
    static GameWindow& Window() { return *GameWindow::Find(); }
    static Map& TheMap() { return *Map::Instance(); }
    // A round on `map` well into its clock.
    void PlayInto(MapType map) {
        // A failed check here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(MatchFlow::LoadMap(map, problem)) << problem;
        Seconds(0.1f);
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        // Long enough to pass the countdown, which shows 10 shortly after the start, and reach the
        // round clock.
        Seconds(12.f);
        ASSERT_TRUE(Window().RoundTimerActive());
    }
};

TEST_F(MatchFlowTest, ARoundStartedInTheSameBatchAsItsMapShowsTheUsersOwnGoal) {
    struct Case {
        Side side;
        const char* goal;
    };
    for (const Case& c :
         {Case{Side::Human, "Run, hide, team up, do whatever it takes to survive it."},
          Case{Side::Nextbot, "找到并击败地图上的所有英雄."}}) {
        // The side is chosen before the map is loaded. The second pass loads over the first one's
        // running countdown, in the same scene.
        MenuWindow::SelectedPlayer = c.side;
        ASSERT_TRUE(MatchFlow::LoadMap(MapType::Italy, problem)) << problem;
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        Seconds(0.5f);
        EXPECT_EQ(Window().StartDescText(), c.goal) << NameOf(c.side);
        EXPECT_EQ(LoadedLevel()->User()->PlayerType(), c.side);
    }
}

TEST_F(MatchFlowTest, TheLobbyStaysHiddenUnderARoundStartedBeforeTheFirstFrame) {
    for (const MapType map : {MapType::Backrooms, MapType::Italy}) {
        ASSERT_TRUE(MatchFlow::LoadMap(map, problem)) << problem;
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        Seconds(1.f);
        EXPECT_FALSE(TheMap()._lobbyObject->ActiveSelf()) << NameOf(map);
        EXPECT_EQ(TheMap()._lobbyPreviewRoot->ChildCount(), 0) << NameOf(map);
    }
}

TEST_F(MatchFlowTest, AMapLoadedDuringARoundStartsFreshAndItsRoundStarts) {
    PlayInto(MapType::BigCity);
    ASSERT_TRUE(MatchFlow::LoadMap(MapType::Italy, problem)) << problem;
    // No frame has run since the load, so LoadMap itself must stop both clocks and set the status
    // to Menu.
    EXPECT_FALSE(Window().RoundTimerActive());
    EXPECT_FALSE(Window().StartTimerActive());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Menu);
    Seconds(0.1f);
    EXPECT_EQ(LoadedLevel()->Phase(), RoundPhase::Waiting);
    ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
    Seconds(0.5f);
    EXPECT_TRUE(Window().StartTimerActive());
    EXPECT_EQ(Window().StartTimerText(), "10");
    EXPECT_EQ(LoadedLevel()->Phase(), RoundPhase::Countdown);
    EXPECT_EQ(LoadedLevel()->GetGameObject().Name(), "Map_Italy");
}

TEST_F(MatchFlowTest, StartingARoundWhoseClockRunsSaysSoAndKeepsIt) {
    PlayInto(MapType::Sandbox);
    const std::string clock = Window().RoundTimerText();
    EXPECT_FALSE(MatchFlow::StartRound(problem));
    EXPECT_EQ(problem, "the round clock is already running");
    EXPECT_TRUE(Window().RoundTimerActive());
    // No frame runs between the two readings, so the text must match exactly.
    EXPECT_EQ(Window().RoundTimerText(), clock);
}

TEST_F(MatchFlowTest, ARestartBuildsAFreshRosterAndCountsDownAgain) {
    PlayInto(MapType::Sandbox);
    // Kept only to compare addresses; it must not be dereferenced after the restart, which
    // replaces the roster.
    const IPlayer* oldUser = LoadedLevel()->User();
    ASSERT_TRUE(MatchFlow::RestartRound(problem)) << problem;
    Seconds(0.5f);
    EXPECT_TRUE(Window().StartTimerActive());
    EXPECT_FALSE(Window().RoundTimerActive());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Game);
    ASSERT_NE(LoadedLevel()->User(), nullptr);
    EXPECT_NE(LoadedLevel()->User(), oldUser);
}

TEST_F(MatchFlowTest, LeavingForTheMenuStopsTheClockAndShowsTheLobby) {
    PlayInto(MapType::BigCity);
    ASSERT_TRUE(MatchFlow::LeaveMatch(problem)) << problem;
    Seconds(0.5f);
    EXPECT_EQ(LoadedLevel(), nullptr);
    EXPECT_FALSE(Window().RoundTimerActive());
    EXPECT_TRUE(TheMap()._lobbyObject->ActiveSelf());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Menu);
    // Leaving unloaded the level, so a new round is refused until a map is loaded again.
    EXPECT_FALSE(MatchFlow::StartRound(problem));
    EXPECT_EQ(problem, "no map loaded (map.load <Type> first)");
}

}  // namespace
