/*
 * Loads a shipped map, starts a match on it and measures how far the nextbots drift while they are
 * meant to hold still. SetUp leaves the countdown running, so the first test measures inside it
 * and the second first runs well past it. Both use LongestMove, which samples the roster after
 * each frame and returns the largest distance seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/match/GameStatus.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

using engine::Vec3;

namespace {

// A shipped map with its whole roster, so nextbots pick their targets while the countdown
// still shows and chase in the crowd of the others.
class NextbotHold : public ::testing::TestWithParam<Configuration::MapType> {
protected:
    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 7), nullptr);
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        Map::Instance()->ShowLobby(false);
        Map::Instance()->LoadMap(GetParam());
        Frames(2);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        SetGameStatus(Interface::StatusOfGame::Game);
        Window().StartGame();
    }
    void Frames(int count) { RunFrames(scene, count); }
    static GameWindow& Window() {
        return *dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
    }
    // LongestMove pairs two of these lists by index, so the roster must keep its size and order
    // between the calls.
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> at;
        for (const auto& bot : level->Nextbots) at.push_back(bot->GetTransform().Position());
        return at;
    }
    // The farthest any nextbot got from where it stood while `frames` frames ran.
    float LongestMove(int frames) {
        // Distances are taken from the start on each frame, so a bot that walks off and comes back
        // still counts.
        const std::vector<Vec3> from = Positions();
        float longest = 0.f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const std::vector<Vec3> now = Positions();
            for (std::size_t b = 0; b < from.size(); ++b)
                longest = std::max(longest, glm::distance(from[b], now[b]));
        }
        return longest;
    }
    int BotsWithTargets() const {
        return static_cast<int>(std::count_if(level->Nextbots.begin(), level->Nextbots.end(),
                                              [](const auto& bot) { return bot->Target(); }));
    }
};

TEST_P(NextbotHold, NextbotsStandStillThroughTheWholeCountdownThoughTargetsArePicked) {
    // These 30 frames keep any settling after the spawn out of the measurement. With the 540 that
    // follow, the countdown must outlast 570 frames.
    Frames(30);
    EXPECT_LT(LongestMove(9 * 60), 0.01f);
    EXPECT_TRUE(Window().StartTimerActive());
    // Without a target in hand, standing still would prove little.
    EXPECT_GT(BotsWithTargets(), 0);
}

TEST_P(NextbotHold, NextbotsStandStillOnceTheRoundHasEnded) {
    Frames(20 * 60);
    SetGameStatus(Interface::StatusOfGame::RoundEnd);
    // One frame lets the bots notice the new status before their positions are recorded.
    Frames(1);
    EXPECT_LT(LongestMove(5 * 60), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Maps, NextbotHold,
                         ::testing::Values(Configuration::MapType::BigCity,
                                           Configuration::MapType::Labyrinth),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
