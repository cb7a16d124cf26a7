#include <gtest/gtest.h>

#include "game/ui/menu/RatingWindow.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

class RatingWindowTest : public InterfaceFixture {
protected:
    static RatingWindow& Rating() { return *RatingWindow::Find(); }

    // 200 rivals 10 points apart from 10000 down; the user just below rival `index - 1`.
    static void Rivals(int userIndex) {
        auto& data = Saves::Data();
        data.Users.clear();
        for (int i = 0; i < 200; ++i)
            data.Users.push_back({"Rival " + std::to_string(i), 3, 0, 10000 - 10 * i});
        data.PlayerInfo.Coins = 0;
        data.PlayerInfo.SurvivalTime = 10000 - 10 * userIndex + 5;
    }
    static std::vector<int> Places(const std::vector<RatingItem*>& rows) {
        std::vector<int> places;
        for (const RatingItem* row : rows) places.push_back(row->Pos());
        return places;
    }
    static std::vector<std::string> Names(const std::vector<RatingItem*>& rows) {
        std::vector<std::string> names;
        for (const RatingItem* row : rows) names.push_back(row->UserData().Nickname);
        return names;
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) Frame();
    }
    // A won round's booking: the callback the round-end window hands over.
    static RatingWindow::AddScoreCallback Win(int coins, int seconds, int* calls) {
        return [coins, seconds, calls] {
            ++*calls;
            Saves::Data().PlayerInfo.Coins += coins;
            Saves::Data().PlayerInfo.SurvivalTime += seconds;
        };
    }
};

TEST_F(RatingWindowTest, TheListedRowsFollowTheOldAndNewPlace) {
    struct Case {
        int oldIndex, newIndex, count;
        int first, last;
        bool amongChampions;
    };
    const Case cases[] = {
        {10, 10, 200, 7, 11, false},  // from the menu: three above, one below
        {10, 6, 200, 5, 11, false},   // a climb lists the old places down to the user's
        {3, 3, 200, 1, 4, false},     // fourth: one more row at the top
        {199, 199, 200, 196, 199, false},
        {12, 2, 200, 2, 13, true},  // into the first three: the new place's spacer there
        {50, 0, 200, 2, 51, true},  // to first place from far below: the old place listed
        {1, 0, 200, 2, 5, true},
        {3, 3, 4, 1, 3, false},  // a short list ends at its last entry
    };
    for (const Case& c : cases) {
        const auto rows = RatingWindow::ListedRows(c.oldIndex, c.newIndex, c.count);
        EXPECT_EQ(rows.first, c.first) << c.oldIndex << " -> " << c.newIndex;
        EXPECT_EQ(rows.last, c.last) << c.oldIndex << " -> " << c.newIndex;
        EXPECT_EQ(rows.newPlaceAmongChampions, c.amongChampions) << c.oldIndex;
    }
}

TEST_F(RatingWindowTest, FromTheMenuTheListShowsThreeAboveTheUserAndOneBelowWithoutAClimb) {
    Rivals(10);
    Rating().Show();
    Frame();
    EXPECT_EQ(Places(Rating().ChampionRows()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Places(Rating().ListRows()), (std::vector<int>{8, 9, 10, 11, 12}));
    ASSERT_NE(Rating().PlayerItem(), nullptr);
    EXPECT_EQ(Rating().PlayerItem()->Pos(), 11);
    EXPECT_EQ(Rating().PlayerItem()->Name(), Saves::PlayerName()) << "the user's own name";
    EXPECT_FALSE(Rating().Climbing());
    EXPECT_TRUE(Control("HideButton").ActiveSelf());
    // The first three wear medals, the fourth on shows its number.
    for (const RatingItem* row : Rating().ChampionRows()) EXPECT_TRUE(row->MedalShown());
    EXPECT_FALSE(Rating().ListRows().front()->MedalShown());
    Tap("HideButton");
    EXPECT_FALSE(Rating().Opened());
    EXPECT_TRUE(Rating().ListRows().empty());
}

TEST_F(RatingWindowTest, AfterAWinTheScoreIsBookedOnceAndTheUsersRowClimbsToItsNewPlace) {
    Rivals(10);
    int calls = 0;
    Rating().Show(Win(25, 15, &calls), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Saves::Data().PlayerInfo.GetScore(), 10000 - 100 + 5 + 40);
    EXPECT_EQ(Rating().OldIndex(), 10);
    EXPECT_EQ(Rating().NewIndex(), 6);
    EXPECT_FALSE(Control("HideButton").ActiveSelf()) << "the round-end screen closes it";
    // The old order is listed first: rows 6 to 12, the user still at 11 with the new score.
    EXPECT_EQ(Places(Rating().ListRows()), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Rating().PlayerItem()->UserData().GetScore(), 9945);
    ASSERT_TRUE(Rating().Climbing());
    Seconds(5.f);
    EXPECT_FALSE(Rating().Climbing());
    EXPECT_EQ(Rating().PlayerItem()->Pos(), 7);
    // Every row renumbered by the new order: the rivals it passed each one place lower.
    std::map<std::string, int> places;
    for (const RatingItem* row : Rating().ListRows()) places[row->UserData().Nickname] = row->Pos();
    EXPECT_EQ(places["Rival 5"], 6);
    EXPECT_EQ(places["Rival 6"], 8);
    EXPECT_EQ(places["Rival 9"], 11);
    EXPECT_EQ(places["Rival 10"], 12);
    // It stands where the new place's spacer has opened.
    scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
    const auto* row = Rating().PlayerItem()->GetComponent<engine::RectTransform>();
    float spacerTop = 0.f;
    for (const auto* child : Control("ListScroll").Find("Content")->Children())
        if (child->Name() == "RatingItemHolder" &&
            child->GetComponent<engine::RectTransform>()->SizeDelta().y > 0.f)
            spacerTop = child->GetComponent<engine::RectTransform>()->CanvasRect().max.y;
    EXPECT_NEAR(row->CanvasRect().max.y, spacerTop, 1.f);
}

TEST_F(RatingWindowTest, AClimbToFirstPlaceFromFarBelowListsTheOldPlaceAndAnimates) {
    Rivals(50);
    int calls = 0;
    Rating().Show(Win(1000, 0, &calls), true);
    EXPECT_EQ(Rating().OldIndex(), 50);
    EXPECT_EQ(Rating().NewIndex(), 0);
    const auto listed = Places(Rating().ListRows());
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), 3);
    EXPECT_EQ(listed.back(), 52) << "down to one below the old place";
    ASSERT_NE(Rating().PlayerItem(), nullptr);
    EXPECT_EQ(Rating().PlayerItem()->Pos(), 51);
    ASSERT_TRUE(Rating().Climbing());
    Seconds(5.f);
    EXPECT_EQ(Rating().PlayerItem()->Pos(), 1);
    // The old champions moved one place down each; the third shows no medal any more.
    EXPECT_EQ(Places(Rating().ChampionRows()), (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(Rating().ChampionRows().back()->MedalShown());
    EXPECT_TRUE(Rating().PlayerItem()->MedalShown());
}

TEST_F(RatingWindowTest, OverTheRoundEndTheListLeavesByItselfOnceThePlaceIsSeen) {
    struct Case {
        int gain;
        float gone;  // seconds after it opened
    };
    // No climb: a moment to read the place; a climb: that moment after it ends.
    for (const Case c : {Case{0, 3.4f}, Case{40, 6.3f}}) {
        Rivals(10);
        int calls = 0;
        Rating().Show(Win(c.gain, 0, &calls), true);
        Seconds(c.gone - 0.4f);
        EXPECT_TRUE(Rating().Opened()) << c.gain;
        Seconds(0.5f);
        EXPECT_FALSE(Rating().Opened()) << c.gain;
    }
    // From the menu it stays until closed.
    Rating().Show();
    Seconds(8.f);
    EXPECT_TRUE(Rating().Opened());
}

// The gold display stays on screen over the list: the panel, with its close button, keeps
// clear of it on a wide, a 16:9 and a 4:3 screen, from the menu and over a round's end.
TEST_F(RatingWindowTest, TheListKeepsClearOfTheGoldDisplayOnEveryScreen) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    const auto rect = [this](const std::string& name) {
        return Control(name).GetComponent<engine::RectTransform>()->ScreenRect();
    };
    for (const auto& [width, height] : {std::pair{2400, 1080}, {1280, 720}, {1024, 768}}) {
        engine::Screen::SetSize(width, height);
        for (const bool onWin : {false, true}) {
            const std::string what = std::to_string(width) + "x" + std::to_string(height) +
                                     (onWin ? " over the round end" : " from the menu");
            Rivals(10);
            int calls = 0;
            onWin ? Rating().Show(Win(0, 0, &calls), true) : Rating().Show();
            Frame();
            ui->RebuildLayouts();
            const engine::UiRect gold = rect("MoneyPill");
            ASSERT_FALSE(gold.Empty()) << what;
            // By path: other windows have panels too.
            const engine::UiRect panel = Rating()
                                             .GetGameObject()
                                             .Find("Panel")
                                             ->GetComponent<engine::RectTransform>()
                                             ->ScreenRect();
            EXPECT_TRUE(panel.Intersect(gold).Empty()) << what;
            EXPECT_GE(panel.min.y, 0.f) << what;
            EXPECT_LE(panel.max.y, static_cast<float>(height)) << what;
            Rating().Hide();
        }
    }
}

TEST_F(RatingWindowTest, HidingTheListMidClimbEndsTheClimbAndItsRows) {
    Rivals(10);
    int calls = 0;
    for (const float at : {0.5f, 2.5f, 3.6f}) {  // waiting, scrolling, moving
        Rating().Show(Win(40, 0, &calls), true);
        Seconds(at);
        ASSERT_TRUE(Rating().Climbing()) << at;
        Rating().Hide();
        EXPECT_FALSE(Rating().Climbing());
        Seconds(1.f);
        EXPECT_TRUE(Rating().ListRows().empty());
        EXPECT_TRUE(Rating().ChampionRows().empty());
        Saves::Data().PlayerInfo.SurvivalTime -= 40;  // the same climb again
    }
    EXPECT_EQ(calls, 3);
}

TEST_F(RatingWindowTest, EqualScoresKeepTheRosterOrderWithTheUserLastAmongThem) {
    auto& data = Saves::Data();
    data.Users = {{"A", 1, 100, 0}, {"B", 1, 50, 50}, {"C", 1, 0, 100}, {"D", 1, 0, 10}};
    data.PlayerInfo.Coins = 100;
    data.PlayerInfo.SurvivalTime = 0;
    Rating().Show();
    ASSERT_GE(Rating().Order().size(), 5u);
    std::vector<std::string> order;
    for (const auto* user : Rating().Order()) order.push_back(user->Nickname);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Player", "D"}));
    EXPECT_EQ(Names(Rating().ChampionRows()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Rating().PlayerItem()->Pos(), 4);
}

TEST_F(RatingWindowTest, AnEmptyRivalListIsFilledFromTheConfigurationAsShipped) {
    ASSERT_TRUE(Saves::Data().Users.empty());
    Rating().Show();
    const auto& roster = Configuration::Data()->Users();
    ASSERT_EQ(Saves::Data().Users.size(), roster.size());
    for (std::size_t i = 0; i < roster.size(); ++i)
        EXPECT_EQ(Saves::Data().Users[i].GetScore(), roster[i].GetScore()) << i;
    EXPECT_EQ(Rating().NewIndex(), static_cast<int>(roster.size())) << "a new player is last";
}

TEST_F(RatingWindowTest, RivalsGainScoreOnceAtEveryLaunchButTheFirst) {
    Rivals(10);
    const auto before = Saves::Data().Users;
    Frame();
    EXPECT_EQ(Saves::Data().Users[0].GetScore(), before[0].GetScore()) << "first launch";
    Saves::FirstLaunch() = false;
    Saves::Save();
    for (int launch = 0; launch < 2; ++launch) {
        const auto start = Saves::Data().Users;
        engine::Scene next;
        next.AddSystem<engine::UiSystem>(next);
        install.Relaunch();
        BuildGameScene(next, NEXTBOTS_CONTENT_DIR);
        next.Frame(1.f / 60.f);
        next.Frame(1.f / 60.f);
        ASSERT_EQ(Saves::Data().Users.size(), start.size());
        for (std::size_t i = 0; i < start.size(); ++i) {
            const int coins = Saves::Data().Users[i].Coins - start[i].Coins;
            const int seconds = Saves::Data().Users[i].SurvivalTime - start[i].SurvivalTime;
            EXPECT_TRUE(coins >= 3 && coins <= 19) << coins;
            EXPECT_TRUE(seconds >= 30 && seconds <= 239) << seconds;
        }
        Saves::Save();
    }
}

}  // namespace
