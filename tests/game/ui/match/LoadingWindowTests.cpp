/*
 * Covers the loading window from its small static helpers up to a whole load in the game scene.
 * The helpers are checked as plain functions: one draws the next hint, the other moves the bar by
 * a limited step. The scene tests press Play through the menu, run frames and watch the bar, the
 * hints and the game status until the round starts. The loading also waits for the leaderboard's
 * `PlayersLoaded`, which the last test holds back by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

// The second argument is the hint shown last, with -1 for none yet. The fixed seed makes the draws
// the same on every run.
TEST(LoadingHints, NoHintShowsTwiceInARowAndOneOrNoneEndsTheDraw) {
    engine::Random::Seed(5);
    EXPECT_EQ(LoadingWindow::NextHint(0, -1), -1);
    EXPECT_EQ(LoadingWindow::NextHint(0, 3), -1);
    // The single hint stays: drawing for a different one would never end.
    EXPECT_EQ(LoadingWindow::NextHint(1, -1), 0);
    EXPECT_EQ(LoadingWindow::NextHint(1, 0), 0);
    // With two hints the draw can only alternate; the larger counts leave a real choice.
    for (const int count : {2, 3, 7}) {
        int last = -1;
        for (int draw = 0; draw < 200; ++draw) {
            const int next = LoadingWindow::NextHint(count, last);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, count);
            ASSERT_NE(next, last) << count << " hints, draw " << draw;
            last = next;
        }
    }
}

TEST(LoadingBar, AStepIsCrossedAtAFullBarPerSecondAndLandsExactly) {
    float fill = 0.f;
    int frames = 0;
    while (fill < 0.3f) {
        const float before = fill;
        // The third argument is the largest change for one call: at 1/60 per frame, 0.3 takes 18
        // frames.
        fill = LoadingWindow::StepToward(fill, 0.3f, 1.f / 60.f);
        EXPECT_LE(fill - before, 1.f / 60.f + 1e-6f);
        ++frames;
    }
    // Exact equality is intended: the last step must stop on the target, not near it, despite the
    // rounding of repeated additions.
    EXPECT_EQ(fill, 0.3f);
    EXPECT_EQ(frames, 18);
    // The step works downwards too: 0.5 towards 0.2 by 0.1 gives 0.4.
    EXPECT_EQ(LoadingWindow::StepToward(0.5f, 0.2f, 0.1f), 0.4f);
    EXPECT_EQ(LoadingWindow::StepToward(0.5f, 0.5f, 0.1f), 0.5f);
}

// The whole game scene from a fresh install, the menu on its first frame.
class LoadingWindowTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is set up first and outlives it.
    CleanInstall install;
    engine::Scene scene;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 3), nullptr);
        scene.Frame(1.f / 60.f);
    }
    static LoadingWindow& Loading() { return *LoadingWindow::Find(); }
};

TEST_F(LoadingWindowTest, TheBarCreepsWithoutJumpsHintsChangeAndTheRoundStartsAfterIt) {
    std::string problem;
    ASSERT_TRUE(MenuWindow::Find()->Play(Configuration::PlayerType::Human, problem)) << problem;
    ASSERT_TRUE(Loading().Opened());
    EXPECT_EQ(Loading().Fill(), 0.f);
    float last = 0.f;
    std::string lastHint;
    int hintChanges = 0;
    int frames = 0;
    // The limit of 2400 frames, 40 seconds of game time, ends the test if the loading never
    // closes.
    for (; Loading().Opened() && frames < 60 * 40; ++frames) {
        scene.Frame(1.f / 60.f);
        // The window can close during the frame just run, so `last` keeps the fill from the final
        // frame it was open.
        if (!Loading().Opened()) break;
        EXPECT_LE(Loading().Fill() - last, 1.f / 60.f + 1e-4f) << "frame " << frames;
        EXPECT_GE(Loading().Fill(), last);
        last = Loading().Fill();
        // `lastHint` starts empty, so the first hint counts as a change and two changes mean that
        // a second hint was shown.
        if (Loading().HintText() != lastHint) {
            EXPECT_FALSE(Loading().HintText().empty());
            lastHint = Loading().HintText();
            ++hintChanges;
        }
    }
    EXPECT_FALSE(Loading().Opened()) << "still loading after 40 s";
    // The bar must have been seen full while the window was still open.
    EXPECT_EQ(last, 1.f);
    EXPECT_GE(hintChanges, 2);
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Game);
    EXPECT_TRUE(GameWindow::Find()->StartTimerActive());
    EXPECT_FALSE(Map::Instance()->_lobbyObject->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(LoadingWindowTest,
       ASlowListHoldsTheBarAtNinetyPercentUntilItIsCompleteThenStartsASecondLater) {
    std::string problem;
    ASSERT_TRUE(MenuWindow::Find()->Play(Configuration::PlayerType::Human, problem)) << problem;
    LeaderboardWindow& board = *LeaderboardWindow::Find();
    ASSERT_TRUE(board.Opened()) << "the loading opens the list";
    // The list never finishes by itself.
    board.StopAllTasks();
    ASSERT_FALSE(board.PlayersLoaded);
    RunSeconds(scene, 30.f);
    ASSERT_TRUE(Loading().Opened());
    EXPECT_GE(Loading().Fill(), 0.9f);
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Menu) << "no round before the list is complete";
    // Sets by hand the flag that the stopped tasks would have left unset.
    board.PlayersLoaded = true;
    // The remaining tenth of the bar fills in about 0.1 seconds, yet the window stays open. Checks
    // at 0.9 and 1.1 seconds place the start of the round between them.
    RunSeconds(scene, 0.9f);
    EXPECT_TRUE(Loading().Opened());
    EXPECT_EQ(Loading().Fill(), 1.f);
    RunSeconds(scene, 0.2f);
    EXPECT_FALSE(Loading().Opened());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Game);
}

}  // namespace
