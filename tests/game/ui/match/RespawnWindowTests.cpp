/*
 * Puts the windows around a round's end through a real match scene: the round-end window above
 * all, then the scoreboard, spectating, complete and fail windows. A test loads a map for one
 * side, opens a window by hand or lets the round clock open it, and checks the texts, payments and
 * saved progress that follow. The windows, the loaded level, the save and the menu's selection are
 * reached through statics, so steps within a test build on each other. The side has to be chosen
 * before the map is loaded, and a frame has to run before the level's user is used.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Player.h"
#include "game/tools/Actions.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/CompleteWindow.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/match/ScoreboardWindow.h"
#include "game/ui/match/SpectatingWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using MapType = Configuration::MapType;
using Side = Configuration::PlayerType;

// A fresh install with the campaign's map loaded for `side` and its roster made.
class RespawnWindowTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last: the scene lives
    // entirely within the clean install.
    CleanInstall install;
    engine::Scene scene;
    std::string problem;
    // Counts the WinRound events since the fixture was made. Play replaces the handler but does
    // not reset this count.
    int roundsWon = 0;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 5), nullptr); }
    // The handler captures this fixture, while the event is static and outlives it. Without the
    // reset a later event would call into a destroyed object.
    void TearDown() override { Actions::Quests::OnTaskComplete = nullptr; }
    // LoadMap takes only the map, so the side travels through the static SelectedPlayer and must
    // be set first. The map comes from the save's campaign position, which is why tests that need
    // another one write Saves::Location() before calling this.
    void Play(Side side) {
        MenuWindow::SelectedPlayer = side;
        ASSERT_TRUE(MatchFlow::LoadMap(MatchChoice::MenuMap(), problem)) << problem;
        scene.Frame(1.f / 60.f);
        ASSERT_NE(LoadedLevel()->User(), nullptr);
        // After the first frame, where the interface hands the event to the quests window.
        Actions::Quests::OnTaskComplete = [this](QuestType type, std::any) {
            if (type == QuestType::WinRound) ++roundsWon;
        };
    }
    static RespawnWindow& Window() { return *RespawnWindow::Find(); }
    // The round started and its clock running, the user dies with no attacker.
    IPlayer& KillUserOnceTheClockRuns(Side side) {
        Play(side);
        // EXPECT rather than ASSERT here and below, because ASSERT returns without a value and
        // this helper has to return a reference.
        EXPECT_TRUE(MatchFlow::StartRound(problem)) << problem;
        GameWindow& game = *GameWindow::Find();
        // The round clock is not yet running when StartRound returns, so frames are stepped until
        // it is, with 11 seconds as the limit.
        EXPECT_TRUE(RunFramesUntil(
            scene, [&] { return game.RoundTimerActive(); }, 11.f));
        IPlayer& user = *LoadedLevel()->User();
        user.SetHealth(0.f);
        user.Death();
        // The nextbot test keeps this reference across the respawn and reads the health from it
        // again, so it relies on the clock reviving the same object.
        return user;
    }
    // Gives an empty name when no level is loaded, so a failed load shows up as a failed
    // comparison and not as a null dereference.
    static std::string LoadedMapName() {
        return LoadedLevel() ? LoadedLevel()->GetGameObject().Name() : "";
    }
};

// The saved level counts from zero and the label from one: the win moves Saves::Level() from 0 to
// 1, and the text then reads "Next Level 2". The saved location moves from 0 to 1 as well, and
// Respawn loads the map at that index.
TEST_F(RespawnWindowTest, AWinOnTheFirstLevelLabelsLevelTwoAndMovesTheCampaignOn) {
    Play(Side::Human);
    // Passing true reports the end of a round and passing false a death. No round was started
    // here, as Show judges the level as it stands.
    Window().Show(true);
    ASSERT_TRUE(Window().PlayerTeamWins());
    EXPECT_EQ(Window().TitleText(), "Your team win!");
    EXPECT_EQ(Window().RestartText(), "Next");
    EXPECT_EQ(Window().LevelText(), "Next Level 2");
    EXPECT_EQ(Saves::Level(), 1);
    EXPECT_EQ(Saves::Location(), 1);
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::RoundEnd);
    EXPECT_TRUE(Map::Instance()->RoundEndWindowOpen);
    // "Next": the campaign's next map behind the loading window.
    Window().Respawn();
    EXPECT_FALSE(Window().Opened());
    EXPECT_EQ(MenuWindow::SelectedMap, Configuration::MapsOrder()[1]);
    EXPECT_NE(LoadedMapName().find(NameOf(Configuration::MapsOrder()[1])), std::string::npos);
    EXPECT_TRUE(LoadingWindow::Find()->Opened());
}

TEST_F(RespawnWindowTest, TheCampaignWrapsAfterItsLastMapAndNextPlaysTheFirst) {
    // The last valid index, written before Play so that the last map is the one loaded. The win
    // then has to store 0 and not the size of the list.
    Saves::Location() = static_cast<int>(Configuration::MapsOrder().size()) - 1;
    Play(Side::Human);
    Window().Show(true);
    ASSERT_TRUE(Window().PlayerTeamWins());
    EXPECT_EQ(Saves::Location(), 0);
    Window().Respawn();
    EXPECT_EQ(MenuWindow::SelectedMap, MapType::BigCity);
    EXPECT_NE(LoadedMapName().find("BigCity"), std::string::npos) << LoadedMapName();
}

TEST_F(RespawnWindowTest, ANextbotWithHumansAliveLosesAndRestartsTheSameMap) {
    Play(Side::Nextbot);
    // A copy, since the restart loads a level again and the name has to be compared across that
    // change.
    const std::string map = LoadedMapName();
    Window().Show(true);
    EXPECT_FALSE(Window().PlayerTeamWins());
    EXPECT_EQ(Window().TitleText(), "游戏结束");
    EXPECT_EQ(Window().RestartText(), "Restart");
    // A loss moves neither the level nor the location, which is what makes the restart land on the
    // same map.
    EXPECT_EQ(Saves::Level(), 0);
    EXPECT_EQ(Saves::Location(), 0);
    // Played again as a human on the same map, its countdown running.
    Window().SelectPlayerType(true);
    EXPECT_FALSE(Window().Opened());
    EXPECT_EQ(LoadedMapName(), map);
    EXPECT_EQ(MenuWindow::SelectedPlayer, Side::Human);
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::Game);
    EXPECT_TRUE(GameWindow::Find()->StartTimerActive());
}

// The event needs two things: the window going from closed to open, and the end-of-round flag. The
// count therefore stays 0 through the death and through the repeated Show, then goes to 1 and 2
// after each Hide. It is raised although this nextbot user has not won, so WinRound counts rounds
// ended and not rounds won.
TEST_F(RespawnWindowTest, TheRoundsQuestEventIsRaisedAtEveryEndOfRoundAndNotOnADeath) {
    Play(Side::Nextbot);
    Window().Show(false);
    EXPECT_EQ(roundsWon, 0);
    Window().Show(true);
    EXPECT_EQ(roundsWon, 0) << "a second show while open is ignored";
    Window().Hide();
    Window().Show(true);
    EXPECT_EQ(roundsWon, 1);
    Window().Hide();
    Window().Show(true);
    EXPECT_EQ(roundsWon, 2);
}

// HideReward pays whatever is still unpaid and marks the result as paid, so the second call adds
// nothing. The human side wins and gets 100. The nextbot side loses, with humans still alive, and
// gets 20.
TEST_F(RespawnWindowTest, TheRewardIsPaidOncePerResult) {
    struct Case {
        Side side;
        int reward;
    };
    for (const Case& c : {Case{Side::Human, 100}, Case{Side::Nextbot, 20}}) {
        Play(c.side);
        // Read again for each case, because the 100 coins from the first one are still in the save
        // during the second.
        const int before = Saves::Coins();
        Window().Show(true);
        EXPECT_EQ(Window().Reward(), c.reward);
        Window().HideReward();
        Window().HideReward();
        EXPECT_EQ(Saves::Coins(), before + c.reward) << NameOf(c.side);
        EXPECT_TRUE(Window().RewardPaid());
        // Going to the menu also unloads the level, so the next case starts from the lobby.
        Window().Menu();
        EXPECT_FALSE(Window().Opened());
        EXPECT_TRUE(MenuWindow::Find()->Opened());
        EXPECT_EQ(LoadedLevel(), nullptr);
    }
}

// The test makes no save call of its own between the payment and the relaunch, so the win's
// progress and the 100 coins must have been stored by the window's own steps.
TEST_F(RespawnWindowTest, ProgressAndGoldSurviveARelaunch) {
    const int gold = Saves::Coins();
    Play(Side::Human);
    Window().Show(true);
    Window().HideReward();
    install.Relaunch();
    EXPECT_EQ(Saves::Level(), 1);
    EXPECT_EQ(Saves::Location(), 1);
    EXPECT_EQ(Saves::Coins(), gold + 100);
}

// Two sums are followed: the gold, which grows with each coin picked up, and the player's totals,
// which are booked on leaving for the menu. Neither HideReward nor CollectReward is called, so the
// round's 100 or 20 must not appear in the gold, which rises by exactly 3.
TEST_F(RespawnWindowTest, CollectedCoinsAndSurvivalAreBookedOnceHoweverOftenTheMenuIsTaken) {
    struct Case {
        Side side;
        bool wins;
    };
    for (const Case& c : {Case{Side::Human, true}, Case{Side::Nextbot, false}}) {
        Play(c.side);
        auto* player = dynamic_cast<Player*>(LoadedLevel()->User());
        ASSERT_NE(player, nullptr);
        const int gold = Saves::Coins();
        // A copy on purpose: the booking changes PlayerInfo in place, and a reference would be
        // compared with itself.
        const Saves::UserDataPreset booked = Saves::Data().PlayerInfo;
        for (int coin = 0; coin < 3; ++coin) player->PickUpLoot(Loot::Type::Coin);
        // Written directly so that the expected total is exactly the booked time plus 30.
        player->UserData.SurvivalTime = 30;
        Window().Show(true);
        EXPECT_EQ(Window().PlayerTeamWins(), c.wins);
        Window().Menu();
        // The first call has already unloaded the level. The second must add nothing, or the
        // totals would rise by 6 coins and 60 of survival time.
        Window().Menu();
        const Saves::UserDataPreset& entry = Saves::Data().PlayerInfo;
        EXPECT_EQ(entry.Coins, booked.Coins + 3) << NameOf(c.side);
        EXPECT_EQ(entry.SurvivalTime, booked.SurvivalTime + 30) << NameOf(c.side);
        EXPECT_EQ(entry.Level, Saves::Level() + 1);
        // The coins went into the gold as they were picked up, and stay after a relaunch.
        install.Relaunch();
        EXPECT_EQ(Saves::Coins(), gold + 3) << NameOf(c.side);
        EXPECT_EQ(Saves::Data().PlayerInfo.Coins, booked.Coins + 3);
    }
}

// The win's 100 is multiplied by where the swinging arrow stands, so with a multiplier of 3 the
// offer is 300. Collecting settles the result, and neither a second Collect nor HideReward may add
// to it. After the lost round that follows, the gold in this example is up by 320 in total.
TEST_F(RespawnWindowTest, AWinPaysItsRewardTimesTheArrowOnceAndALossPaysTheConsolation) {
    Play(Side::Human);
    const int gold = Saves::Coins();
    Window().Show(true);
    ASSERT_TRUE(Window().PlayerTeamWins());
    ASSERT_NE(Window().Multiplier(), nullptr);
    ASSERT_TRUE(Window().Multiplier()->Swinging());
    // Twenty frames, a third of a second, let the arrow move away from where it started.
    for (int frame = 0; frame < 20; ++frame) scene.Frame(1.f / 60.f);
    // Read after the last frame and before collecting. No frame runs in between, so the arrow
    // cannot move and the payment must use this same value.
    const int mult = Window().Multiplier()->Multiplier();
    EXPECT_EQ(Window().Offered(), 100 * mult);
    Window().CollectReward();
    EXPECT_EQ(Window().RewardMultiplier(), mult);
    EXPECT_EQ(Window().Paid(), 100 * mult);
    Window().CollectReward();
    Window().HideReward();
    EXPECT_EQ(Saves::Coins(), gold + 100 * mult) << "one payment per result";
    // The next result is a new one: a loss pays 20, unmultiplied.
    Window().SelectPlayerType(false);
    // The restarted level gets a frame before it is judged, just as Play gives one to a newly
    // loaded level.
    scene.Frame(1.f / 60.f);
    Window().Show(true);
    ASSERT_FALSE(Window().PlayerTeamWins());
    EXPECT_EQ(Window().Offered(), 20);
    Window().CollectReward();
    Window().CollectReward();
    EXPECT_EQ(Window().Paid(), 20);
    EXPECT_EQ(Saves::Coins(), gold + 100 * mult + 20);
}

// The window opens twice in one round: first for the user's death, then when the clock runs out.
// The payment is tied to the round, so collecting 20 at the death leaves nothing for the second
// opening. The quest event and the round counter move only at the second.
TEST_F(RespawnWindowTest,
       ADeadNextbotsCollectedResultIsTheRoundsOnlyPaymentAndTheClockJudgesItAgain) {
    IPlayer& user = KillUserOnceTheClockRuns(Side::Nextbot);
    GameWindow& game = *GameWindow::Find();
    // The death's own sequence takes 3.75 s, so the limit of 5 leaves some room.
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return Window().Opened(); }, 5.f));
    EXPECT_EQ(roundsWon, 0) << "a death is no end of round";
    // Taken after the death was shown, so the later rise by one belongs to the clock alone.
    const int rounds = LoadedLevel()->CurrentRound;
    const int gold = Saves::Coins();
    Window().CollectReward();
    EXPECT_EQ(Saves::Coins(), gold + 20);
    ASSERT_TRUE(game.RoundTimerActive()) << "a nextbot's death leaves the clock running";
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return !game.RoundTimerActive(); }, 61.f));
    RunFrames(scene, 2);
    EXPECT_TRUE(Window().Opened());
    EXPECT_GT(user.Health(), 0.f) << "respawned by the clock";
    EXPECT_EQ(roundsWon, 1);
    EXPECT_EQ(LoadedLevel()->CurrentRound, rounds + 1);
    // Computer humans may fall while the clock runs, so the outcome is not fixed in advance. The
    // check states the rule instead: the nextbot side wins only when no computer human is left
    // alive.
    EXPECT_EQ(Window().PlayerTeamWins(), LoadedLevel()->LivingComputerHumans() == 0);
    EXPECT_TRUE(Window().RewardPaid()) << "the round's end shows the choices, no second Collect";
    Window().CollectReward();
    Window().HideReward();
    EXPECT_EQ(Saves::Coins(), gold + 20) << "one round, one payment";
}

// Two sequences overlap here: the clock's end of round, which opens the window, and the slower one
// started by the user's death. Restarting in between must cancel what is left of the death, or it
// would open the window over the new round.
TEST_F(RespawnWindowTest, ARestartSoonAfterTheUsersDeathLeavesTheNewRoundUnjudged) {
    KillUserOnceTheClockRuns(Side::Human);
    // The clock ends the round within a second and shows it 2 s later, before the death's own
    // sequence (3.75 s) is over.
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return Window().Opened(); }, 3.5f));
    ASSERT_FALSE(Window().PlayerTeamWins());
    // Kept to show that neither the lost round nor a late judgement of the new one moves the
    // campaign.
    const int level = Saves::Level(), location = Saves::Location();
    Window().CollectReward();
    Window().Respawn();
    ASSERT_FALSE(Window().Opened());
    // Three seconds at 60 frames a second. The window opened about two seconds or more after the
    // death, so this carries the test well past the 3.75 s mark.
    RunFrames(scene, 3 * 60);
    EXPECT_FALSE(Window().Opened()) << "the old death judged the new round";
    EXPECT_EQ(Saves::Level(), level);
    EXPECT_EQ(Saves::Location(), location);
    EXPECT_GT(LoadedLevel()->User()->Health(), 0.f);
}

}  // namespace

namespace {

using Entry = ScoreboardWindow::Entry;

// Traced through the list: 5 is shared by b and e, which come out as e, b. Then 2 is shared by a
// and c, which come out as c, a, and d with 0 is last, giving "ebcad". A plain stable sort would
// give "beacd".
TEST(ScoreboardOrder, HighestFirstAndEqualScoresInReverseOfListing) {
    const std::vector<Entry> listed{{nullptr, "a", 2},
                                    {nullptr, "b", 5},
                                    {nullptr, "c", 2},
                                    {nullptr, "d", 0},
                                    {nullptr, "e", 5}};
    std::string order;
    for (const Entry& entry : ScoreboardWindow::Ordered(listed)) order += entry.name;
    EXPECT_EQ(order, "ebcad");
    EXPECT_TRUE(ScoreboardWindow::Ordered({}).empty());
}

// A side wins only with a strictly higher total. Each Show works out the rows and HumansWins again
// from the participants' own scores, so a changed score counts only after the next Show.
TEST_F(RespawnWindowTest, ATiedScoreboardIsNoHumansWin) {
    Play(Side::Human);
    auto& board =
        *dynamic_cast<ScoreboardWindow*>(Interface::Instance()->Windows().Scoreboard.Get());
    board.ResetScore();
    board.Show();
    EXPECT_FALSE(board.HumansWins) << "0 against 0";
    ASSERT_FALSE(board.HumansItems().empty());
    ASSERT_FALSE(board.NextbotsItems().empty());
    int users = 0;
    for (const auto* side : {&board.HumansItems(), &board.NextbotsItems()})
        for (const Entry& entry : *side) users += entry.isUser;
    EXPECT_EQ(users, 1);
    // The score is written to the participant and not to the row, because the row's score is only
    // a copy taken by Show.
    board.HumansItems().front().player->PlayerInfo()->Score = 3;
    board.NextbotsItems().front().player->PlayerInfo()->Score = 3;
    board.Show();
    EXPECT_FALSE(board.HumansWins) << "3 against 3";
    // The last row belongs to a human without points, so the totals become 4 against 3 while the
    // best single score stays 3 on both sides. The win therefore comes from the sum, and the check
    // of the front row's 3 confirms it.
    board.HumansItems().back().player->PlayerInfo()->Score += 1;
    board.Show();
    EXPECT_TRUE(board.HumansWins);
    EXPECT_EQ(board.HumansItems().front().score, 3);
    board.Hide();
}

// The gold pill stays on screen over the scoreboard: the panel keeps the touch spacing of
// 8 units below it, and its bottom on screen, on every screen shape.
TEST_F(RespawnWindowTest, TheScoreboardPanelKeepsClearOfTheGoldPill) {
    Play(Side::Human);
    WindowCore& board = *Interface::Instance()->Windows().Scoreboard.Get();
    board.Show();
    const auto rectIn = [](const engine::GameObject& root,
                           const std::string& name) -> engine::RectTransform* {
        for (auto* rect : root.GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) return rect;
        return nullptr;
    };
    engine::RectTransform* panel = rectIn(board.GetGameObject(), "Panel");
    engine::RectTransform* pill = nullptr;
    // The pill does not belong to the scoreboard, so all roots of the scene are searched and the
    // first match is kept.
    for (engine::GameObject* root : scene.Roots())
        if (!pill) pill = rectIn(*root, "MoneyPill");
    ASSERT_TRUE(panel && pill);
    // These cover the shapes 4:3, 16:9 and 20:9, the first two at two sizes each.
    const std::pair<int, int> screens[] = {
        {1024, 768}, {1440, 1080}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const auto& [width, height] : screens) {
        engine::Screen::SetSize(width, height);
        // The rectangles are read only after a frame, so that the layout has followed the new
        // size.
        scene.Frame(1.f / 60.f);
        const engine::UiRect top = pill->ScreenRect();
        const engine::UiRect box = panel->ScreenRect();
        // Screen pixels per layout unit, from the pill's authored height.
        const float scale = top.Height() / pill->SizeDelta().y;
        // Screen y grows downwards, so the gap runs from the pill's max to the panel's min.
        // Dividing by the scale turns pixels into layout units: at 1.5 pixels per unit, a gap of
        // 12 pixels is exactly the 8 required.
        EXPECT_GE((box.min.y - top.max.y) / scale, 8.f) << width << "x" << height;
        EXPECT_LE(box.max.y, static_cast<float>(height)) << width << "x" << height;
    }
    // The screen size is static and outlives this scene, so it is set to a fixed value for
    // whatever runs next.
    engine::Screen::SetSize(1920, 1080);
    board.Hide();
}

}  // namespace

namespace {

// The two windows exclude each other in both directions: spectating refuses to open while the
// round-end window is up, and closes when that window opens. The choices appear only after
// spectating has been open for five seconds.
TEST_F(RespawnWindowTest, SpectatingOffersItsChoicesAfterFiveSecondsAndNeverOverTheRoundEnd) {
    MenuWindow::SelectedPlayer = Side::Nextbot;
    ASSERT_TRUE(MatchFlow::LoadMap(MapType::Deathmatch, problem)) << problem;
    scene.Frame(1.f / 60.f);
    auto& spectating =
        *dynamic_cast<SpectatingWindow*>(Interface::Instance()->Windows().Spectating.Get());
    Window().Show(false);
    spectating.Show();
    EXPECT_FALSE(spectating.Opened()) << "the round-end window is open";
    Window().Hide();
    spectating.Show();
    ASSERT_TRUE(spectating.Opened());
    // About 4.8 s pass here and another 0.5 s in the next loop, so the two checks stand on either
    // side of the five seconds.
    for (int frame = 0; frame < 60 * 4.8f; ++frame) scene.Frame(1.f / 60.f);
    EXPECT_FALSE(spectating.ChoicesShown());
    for (int frame = 0; frame < 30; ++frame) scene.Frame(1.f / 60.f);
    EXPECT_TRUE(spectating.ChoicesShown());
    spectating.RestartRound();
    EXPECT_FALSE(spectating.Opened());
    EXPECT_TRUE(GameWindow::Find()->StartTimerActive());
    // The round-end window opening hides spectating.
    spectating.Show();
    Window().Show(true);
    EXPECT_FALSE(spectating.Opened());
}

}  // namespace

namespace {

// Opened() and the game status change as soon as Show is called, while the window's object becomes
// active a second later. The checks at 0.9 s and 1.1 s enclose that moment. Next moves the
// campaign by one each time, from the last map but one to the last and then round to 0.
TEST_F(RespawnWindowTest, TheCompleteWindowShowsASecondLaterAndItsNextWrapsTheCampaign) {
    auto& complete =
        *dynamic_cast<CompleteWindow*>(Interface::Instance()->Windows().Complete.Get());
    Saves::Location() = static_cast<int>(Configuration::MapsOrder().size()) - 2;
    complete.Show();
    EXPECT_TRUE(complete.Opened());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::RoundEnd);
    EXPECT_FALSE(complete.GetGameObject().ActiveSelf());
    RunSeconds(scene, 0.9f);
    EXPECT_FALSE(complete.GetGameObject().ActiveSelf());
    RunSeconds(scene, 0.2f);
    EXPECT_TRUE(complete.GetGameObject().ActiveSelf());
    complete.Next();
    EXPECT_FALSE(complete.Opened());
    EXPECT_EQ(Saves::Location(), static_cast<int>(Configuration::MapsOrder().size()) - 1);
    complete.Show();
    // Next is called here without waiting for the window to appear, and must advance the campaign
    // all the same.
    complete.Next();
    EXPECT_EQ(Saves::Location(), 0);
    // Hidden before its second is up, it stays hidden.
    complete.Show();
    complete.Hide();
    // Longer than the one-second delay, so a pending appearance that Hide had failed to cancel
    // would show up here.
    RunSeconds(scene, 1.2f);
    EXPECT_FALSE(complete.GetGameObject().ActiveSelf());
}

// Unlike the complete window, this one has no delay: its object is active as soon as Show returns,
// with no frame run in between.
TEST_F(RespawnWindowTest, TheFailWindowShowsAtOnceAndRestartClosesIt) {
    auto& fail = *dynamic_cast<FailWindow*>(Interface::Instance()->Windows().Fail.Get());
    fail.Show();
    EXPECT_TRUE(fail.Opened());
    EXPECT_TRUE(fail.GetGameObject().ActiveSelf());
    EXPECT_EQ(CurrentGameStatus(), StatusOfGame::RoundEnd);
    fail.Restart();
    EXPECT_FALSE(fail.Opened());
    EXPECT_FALSE(fail.GetGameObject().ActiveSelf());
}

}  // namespace
