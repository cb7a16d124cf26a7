/*
 * Checks the in-match leaderboard: how its rows are filled, kept in order as humans fall and rise,
 * and removed with the match. Play loads a map and shows the board, but the rows come only from
 * LoadPlayers, either one by one or all together a frame later. After that the board follows the
 * participants by itself, so the tests change a participant, run a frame and read the rows again.
 * The last test needs no scene and covers the lightening of dark name colours.
 */
#include <gtest/gtest.h>

#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/menu/LeaderboardItem.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Side = Configuration::PlayerType;

// The campaign's first map loaded for a side, its roster made, the list not yet filled.
class LeaderboardWindowTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 7), nullptr); }
    void Play(Side side) {
        MenuWindow::SelectedPlayer = side;
        std::string problem;
        ASSERT_TRUE(MatchFlow::LoadMap(MatchChoice::MenuMap(), problem)) << problem;
        RunFrames(scene, 1);
        ASSERT_NE(LoadedLevel()->User(), nullptr);
        Board().Show();
    }
    static LeaderboardWindow& Board() { return *LeaderboardWindow::Find(); }
    // Returns copies of the names, so a list taken earlier still holds the old order after the
    // board has moved its rows.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Board().Items()) names.push_back(row.item->Name());
        return names;
    }
    static int ComputerHumans() { return static_cast<int>(LoadedLevel()->Humans.size()); }
};

// With ten or more computer humans and the user there are at least eleven candidates for ten rows.
// The user must still get the first row, and is the only one with an outline.
TEST_F(LeaderboardWindowTest, AHumanUserComesFirstAndTheListStopsAtTenRows) {
    Play(Side::Human);
    ASSERT_GE(ComputerHumans(), 10);
    Board().LoadPlayers(false);
    EXPECT_FALSE(Board().PlayersLoaded);
    // Rows join one by one, at most one per 0.4 s.
    RunSeconds(scene, 1.f);
    const auto early = Board().Items().size();
    // At one row per 0.4 s, about three have joined after a second. The bounds allow one row
    // either way.
    EXPECT_GE(early, 2u);
    EXPECT_LE(early, 4u);
    ASSERT_TRUE(RunFramesUntil(
        scene, [] { return Board().PlayersLoaded; }, 10.f));
    ASSERT_EQ(Board().Items().size(), 10u);
    EXPECT_EQ(Names().front(), Saves::PlayerName());
    EXPECT_TRUE(Board().Items().front().item->OutlineShown());
    for (std::size_t i = 1; i < Board().Items().size(); ++i)
        EXPECT_FALSE(Board().Items()[i].item->OutlineShown()) << i;
}

TEST_F(LeaderboardWindowTest, ANextbotUserSeesOnlyComputerHumansAndForceListsThemAtOnce) {
    Play(Side::Nextbot);
    Board().LoadPlayers(true);
    // Even the forced fill is not immediate: LoadPlayers clears the rows at once and the new ones
    // appear in the next frame.
    EXPECT_TRUE(Board().Items().empty()) << "the old rows go first, a frame before the new";
    RunFrames(scene, 1);
    EXPECT_TRUE(Board().PlayersLoaded);
    EXPECT_EQ(static_cast<int>(Board().Items().size()),
              std::min(ComputerHumans(), LeaderboardWindow::kMaxRows));
    for (const auto& name : Names()) EXPECT_NE(name, Saves::PlayerName());
    // A nextbot user waits once before the first row.
    Board().LoadPlayers(false);
    RunFrames(scene, 2);
    EXPECT_TRUE(Board().Items().empty());
    // Long enough for the first row after the single wait, but too short for a second one 0.4 s
    // behind it.
    RunSeconds(scene, 0.6f);
    EXPECT_EQ(Board().Items().size(), 1u);
}

// With four rows the order goes from 0123 to 1230 when the first falls, then to 2310 when the
// second does, and to 2301 once the first is back up.
TEST_F(LeaderboardWindowTest, DownHumansSinkAndARescuedOneRisesAboveTheStruckRows) {
    Play(Side::Nextbot);
    Board().LoadPlayers(true);
    RunFrames(scene, 1);
    ASSERT_GE(Board().Items().size(), 4u);
    const auto names = Names();
    auto human = [](const std::string& name) {
        for (const auto& row : Board().Items())
            if (row.item->Name() == name) return dynamic_cast<Human*>(row.player.Get());
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<Human*>(nullptr);
    };
    Human* first = human(names[0]);
    Human* second = human(names[1]);
    ASSERT_TRUE(first && second);
    first->Death();
    RunFrames(scene, 1);
    second->Death();
    RunFrames(scene, 1);
    // The struck keep the order they stood in among themselves.
    auto now = Names();
    EXPECT_EQ(now[now.size() - 2], names[1]);
    EXPECT_EQ(now.back(), names[0]);
    EXPECT_TRUE(Board().Items().back().item->IsDead());
    EXPECT_EQ(now.front(), names[2]);
    first->Reborn();
    RunFrames(scene, 1);
    now = Names();
    EXPECT_EQ(now[now.size() - 2], names[0]) << "behind every standing row, above the struck";
    EXPECT_FALSE(Board().Items()[now.size() - 2].item->IsDead());
    EXPECT_EQ(now.back(), names[1]);
}

// A score written to the participant reaches its row in the next frame without a call to the
// board. UpdateScore for the nextbot user, who has no row, must leave the list alone.
TEST_F(LeaderboardWindowTest, ScoresFollowTheParticipantsAndANextbotHasNoRow) {
    Play(Side::Nextbot);
    Board().LoadPlayers(true);
    RunFrames(scene, 1);
    ASSERT_FALSE(Board().Items().empty());
    auto* player = dynamic_cast<IPlayer*>(Board().Items().front().player.Get());
    player->PlayerInfo()->Score = 4;
    RunFrames(scene, 1);
    EXPECT_EQ(Board().Items().front().item->ViewScore(), 4);
    const auto before = Names();
    Board().UpdateScore(*LoadedLevel()->User());
    EXPECT_EQ(Names(), before);
}

}  // namespace

namespace {

TEST_F(LeaderboardWindowTest, LeavingTheMatchForTheLobbyTakesTheListAway) {
    Play(Side::Human);
    Board().LoadPlayers(true);
    RunFrames(scene, 2);
    ASSERT_TRUE(Board().Opened());
    std::string problem;
    ASSERT_TRUE(MatchFlow::LeaveMatch(problem)) << problem;
    RunFrames(scene, 2);
    EXPECT_FALSE(Board().Opened());
}

}  // namespace

namespace {

// The first dark colour has a luminance of only 0.0722 * 0.5, about 0.036, and must be raised to
// exactly the minimum with its alpha kept. Yellow, at about 0.93, and white, at 1, must come back
// unchanged.
TEST(LeaderboardColours, DarkNamesAreLightenedToLegibleAndLightOnesKeptAsTheyAre) {
    const auto luminance = [](engine::Vec4 c) {
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    const engine::Vec4 dark[] = {
        {0.f, 0.f, 0.5f, 1.f}, {0.f, 0.f, 0.f, 0.8f}, {0.3f, 0.1f, 0.1f, 1.f}};
    for (const engine::Vec4& colour : dark) {
        const engine::Vec4 shown = LeaderboardItem::Legible(colour);
        EXPECT_NEAR(luminance(shown), LeaderboardItem::kLeastLuminance, 1e-4f);
        EXPECT_EQ(shown.a, colour.a);
        EXPECT_GE(shown.b, colour.b) << "the hue stays";
    }
    for (const engine::Vec4& colour : {engine::Vec4(1.f, 1.f, 0.f, 1.f), engine::Vec4(1.f)})
        EXPECT_EQ(LeaderboardItem::Legible(colour), colour);
}

}  // namespace
