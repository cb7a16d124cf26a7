// The rank ladders against the shipped tables: human entries 0 (Rookie), 5 (100 gold), 10 (Runner:
// Prairie Town), 20 (150 gold), 35 (Scout: skin 3), 50, 75 (Dodger: the rifle) … 1250 (Legend).
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/RankTableItemCore.h"
#include "game/ui/menu/RankTableItems.h"
#include "tests/game/ui/menu/MenuFixture.h"

namespace {

using MapType = Configuration::MapType;
using RewardType = Configuration::RankRewardType;

// Drives the ranks window through the saved kill counts. Tests write a score for one side, choose
// that side in the static MenuWindow::SelectedPlayer, then call Show, which pays rewards, or
// OpenPanel, which draws the ladder and updates the rank. Each test has to set SelectedPlayer
// itself, since the code under test reads it from there.
class RankLadderTest : public MenuFixture {
protected:
    const std::string& ScoreText() const {
        return Below(Menu(), "ScoreLabel").GetComponent<engine::Text>()->GetText();
    }
    // Collects the rank numbers reported while `action` runs, in the order they are raised. The
    // handler writes to a local vector, so it has to be unsubscribed before returning; a handler
    // left behind would write to a dead object. The side in the event is ignored.
    std::vector<int> RankProgress(const std::function<void()>& action) {
        std::vector<int> progress;
        const int token = Analytics::OnRankProgress().Subscribe(
            [&progress](Side, int number) { progress.push_back(number); });
        action();
        Analytics::OnRankProgress().Unsubscribe(token);
        return progress;
    }
    // A lone item of `type` for `entry`, as the column would make it.
    RankTableItemCore& Item(const Configuration::RankPreset& entry) {
        // The prefab name ends in the reward type's name, so the component found on it is the one
        // that pays that type. The object hangs under the menu and is not destroyed here.
        engine::GameObject* object = engine::Resources::Instantiate(
            "Prefabs/Interface/RankMilestone_" + std::string(NameOf(entry.RewardType)),
            &Menu().GetGameObject());
        auto* item = object->GetComponent<RankTableItemCore>();
        item->Set(entry);
        return *item;
    }
};

// With human targets 0, 5, 10, 20 and 35, a score of 34 is still on entry 3 (target 20) and 35
// moves to entry 4. Entry 19 at 1250 is the last, so 90000 stays there.
TEST_F(RankLadderTest, AScoreReachesAnEntryExactlyAtItsTargetAndNotOnePointBelow) {
    MenuWindow::SelectedPlayer = Side::Human;
    for (const auto& [score, entry] : {std::pair{0, 0},
                                       {4, 0},
                                       {5, 1},
                                       {9, 1},
                                       {10, 2},
                                       {34, 3},
                                       {35, 4},
                                       {1249, 18},
                                       {1250, 19},
                                       {90000, 19}}) {
        // The kill count is the score, and GetProgressId follows it at once: neither Show nor an
        // open panel is needed between cases.
        Saves::PlayerHumanKills() = score;
        EXPECT_EQ(Menu().GetProgressId(), entry) << score;
    }
}

// Entry 0 has target 0, so it is reached from the start and must not count as something to pay.
// The label reads 0/5 because the next target is 5 points on.
TEST_F(RankLadderTest, AFreshInstallPaysNothingAndShowsNoughtOverTheFirstStep) {
    for (const Side side : {Side::Human, Side::Nextbot}) {
        MenuWindow::SelectedPlayer = side;
        EXPECT_TRUE(RankProgress([] { EXPECT_FALSE(Menu().CheckRankReward()); }).empty());
        OpenPanel(side);
        EXPECT_EQ(ScoreText(), "0/5");
        EXPECT_FALSE(Menu().NewRankShown());
        ASSERT_EQ(Menu().RankTableItems().size(), 20u);
        EXPECT_TRUE(Menu().RankTableItems()[0]->Reached());
        EXPECT_FALSE(Menu().RankTableItems()[1]->Reached());
    }
    // Checked after both sides were opened, so neither drawing a panel nor checking for rewards
    // may pay gold or raise a rank quest event.
    EXPECT_EQ(Saves::Coins(), 0);
    EXPECT_EQ(QuestCount(QuestType::GetPlayerRank) + QuestCount(QuestType::GetNextbotRank), 0);
}

// A score of 27 passes the targets of entries 1, 2 and 3. The reported numbers are one higher than
// the entry index, hence 2, 3, 4, and the gold is 100 + 150 = 250 because the middle entry pays a
// map.
TEST_F(RankLadderTest, ThreeEntriesPassedAtOncePayInOrderOnTheNextShowAndCelebrateOnce) {
    MenuWindow::SelectedPlayer = Side::Human;
    Saves::PlayerHumanKills() = 27;  // past 5, 10 and 20
    const auto progress = RankProgress([] { Menu().Show(); });
    EXPECT_EQ(progress, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Saves::Coins(), 250);
    // The display counts up to the new amount over kCountSeconds, so its text is only read once
    // that time has passed.
    RunSeconds(scene, MoneyHolder::kCountSeconds + 0.1f);
    EXPECT_EQ(MoneyHolder::Instance()->Text(), "250") << "the gold display follows";
    EXPECT_TRUE(Saves::IsMapOpened(static_cast<int>(MapType::Lloydminster)));
    EXPECT_EQ(Saves::Data().Store.BoughtHumanSkins.Skins, std::vector<int>{1})
        << "a map reward also gives the skin of its number";
    ASSERT_EQ(QuestCount(QuestType::OpenMap), 1);
    // The last paid entry is saved as a zero-based index, unlike the reported number 4. It is what
    // keeps the later CheckRankReward call from paying again.
    EXPECT_EQ(Saves::PlayerHumanLastReward(), 3);
    OpenPanel(Side::Human);
    EXPECT_TRUE(Menu().NewRankShown());
    // Progress is counted from the last reached target: 27 - 20 = 7 points out of 35 - 20 = 15.
    EXPECT_EQ(ScoreText(), "7/15");
    // The saved rank is entry 2 (Runner), not the reached entry 3, because entry 3 is a gold
    // milestone without a rank of its own. It is the rank, not the entry, that decides whether the
    // panel celebrates.
    EXPECT_EQ(Saves::PlayerHumanRank(), 2);
    ASSERT_EQ(QuestCount(QuestType::GetPlayerRank), 1);
    EXPECT_EQ(std::any_cast<int>(quests.back().second), 0) << "the rank held before";
    EXPECT_FALSE(Menu().CheckRankReward()) << "paid once";
    EXPECT_EQ(Saves::Coins(), 250);
    // Opening the panel again finds the saved rank already up to date, so there is no second
    // celebration or quest event.
    OpenPanel(Side::Human);
    EXPECT_FALSE(Menu().NewRankShown());
    EXPECT_EQ(QuestCount(QuestType::GetPlayerRank), 1);
}

// Entry 1 pays gold but carries no rank, so payment and rank must be kept apart: the gold arrives
// while the saved rank stays 0 and nothing is celebrated.
TEST_F(RankLadderTest, AMilestoneReachedAlonePaysAndFillsItsBarButKeepsTheRank) {
    MenuWindow::SelectedPlayer = Side::Nextbot;
    Saves::PlayerNextbotKills() = 6;
    Menu().Show();
    EXPECT_EQ(Saves::Coins(), 100);
    OpenPanel(Side::Nextbot);
    EXPECT_EQ(ScoreText(), "1/5");
    // An item's bar shows the way to the next entry. At 6 points the step from 0 to 5 is full and
    // the step from 5 to 10 is at 1/5 = 0.2.
    EXPECT_FLOAT_EQ(Menu().RankTableItems()[0]->Progress(), 1.f);
    EXPECT_FLOAT_EQ(Menu().RankTableItems()[1]->Progress(), 0.2f);
    EXPECT_EQ(Saves::PlayerNextbotRank(), 0);
    EXPECT_FALSE(Menu().NewRankShown());
    EXPECT_EQ(QuestCount(QuestType::GetNextbotRank), 0);
}

// Beyond the last target there is no next step to measure, so both numbers of the label are 0 even
// with 50 points over 1250. Item 18 keeps its bar because it still leads to item 19.
TEST_F(RankLadderTest, AtTheTopTheLabelShowsNoughtOverNoughtAndTheTopItemHasNoBar) {
    MenuWindow::SelectedPlayer = Side::Human;
    Saves::PlayerHumanKills() = 1300;
    Menu().Show();
    OpenPanel(Side::Human);
    EXPECT_EQ(ScoreText(), "0/0");
    const auto& top = Menu().RankTableItems().back();
    EXPECT_TRUE(top->Reached());
    EXPECT_FALSE(Below(*top, "ProgressBar").ActiveSelf());
    EXPECT_TRUE(Below(*Menu().RankTableItems()[18], "ProgressBar").ActiveSelf());
}

// Show pays only the selected side. Twelve nextbot points wait unpaid while the human side is
// selected, and the skin then goes to the nextbot collection alone.
TEST_F(RankLadderTest, ARankReachedDuringAMatchIsPaidWhenTheMenuShowsForThatSide) {
    MenuWindow::SelectedPlayer = Side::Human;
    Saves::PlayerNextbotKills() = 12;  // nextbot entries 5 (100 gold) and 10 (skin 11)
    Menu().Show();
    EXPECT_EQ(Saves::Coins(), 0) << "the human side had nothing due";
    MenuWindow::SelectedPlayer = Side::Nextbot;
    Menu().Show();
    EXPECT_EQ(Saves::Coins(), 100);
    EXPECT_EQ(Saves::Data().Store.BoughtNextbotSkins.Skins, std::vector<int>{11});
    EXPECT_TRUE(Saves::Data().Store.BoughtHumanSkins.Skins.empty());
}

// Builds entries by hand, so each reward type is tried without any score, including values the
// shipped table need not contain.
TEST_F(RankLadderTest, EveryRewardTypePaysWhatItsEntrySays) {
    MenuWindow::SelectedPlayer = Side::Human;
    auto entry = [](RewardType type, std::string description, int id) {
        Configuration::RankPreset preset;
        preset.RewardType = type;
        preset.RewardDescription = std::move(description);
        preset.RewardId = id;
        return preset;
    };
    Item(entry(RewardType::Gold, "  42 ", 0)).DoReward();
    EXPECT_EQ(Saves::Coins(), 42) << "blanks around the amount are allowed";
    Item(entry(RewardType::Gold, "forty", 0)).DoReward();
    // Text after the digits rejects the whole amount; 12 is not paid from "12x".
    Item(entry(RewardType::Gold, "12x", 0)).DoReward();
    EXPECT_EQ(Saves::Coins(), 42) << "no whole number, no gold";
    // Only weapon id 0 stands for the rifle, so id 3 adds nothing.
    Item(entry(RewardType::Weapon, "", 3)).DoReward();
    EXPECT_TRUE(Saves::Data().Store.BoughtWeapons.empty());
    for (int twice = 0; twice < 2; ++twice) Item(entry(RewardType::Weapon, "", 0)).DoReward();
    const auto& weapons = Saves::Data().Store.BoughtWeapons;
    ASSERT_EQ(weapons.size(), 2u) << "the rifle is added even when owned";
    EXPECT_EQ(weapons[0].Type, Loot::Type::Weapon_15);
    EXPECT_EQ(weapons[0].Skins,
              std::vector<int>{static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)});
    Item(entry(RewardType::Skin, "", 7)).DoReward();
    // A map reward also adds the skin of the same number, so skin 2 lands after the 7 just given
    // and the list keeps the order of payment.
    Item(entry(RewardType::Map, "", 2)).DoReward();
    EXPECT_TRUE(Saves::IsMapOpened(static_cast<int>(MapType::Backrooms)));
    EXPECT_EQ(Saves::Data().Store.BoughtHumanSkins.Skins, (std::vector<int>{7, 2}));
    // No map has id 9, yet the quest event is still raised and carries None.
    Item(entry(RewardType::Map, "", 9)).DoReward();
    EXPECT_EQ(std::any_cast<int>(quests.back().second), static_cast<int>(MapType::None));
    Item(entry(RewardType::None, "", 0)).DoReward();
    EXPECT_EQ(Saves::Coins(), 42);
}

TEST_F(RankLadderTest, TheFirstPayoutOffersTheReviewOnceASecondAfterThePanelShows) {
    WindowCore& review = StandIn(&Interface::WindowsPreset::RateUs);
    MenuWindow::SelectedPlayer = Side::Human;
    Saves::PlayerHumanKills() = 5;
    // The payout happens here, but the delay only starts with the player panel: three seconds pass
    // without the offer, then it is still closed at 0.5 seconds and open by 1.5.
    Menu().Show();
    RunSeconds(scene, 3.f);
    EXPECT_FALSE(review.Opened()) << "waits for the player panel";
    OpenPanel(Side::Human);
    RunSeconds(scene, 0.5f);
    EXPECT_FALSE(review.Opened());
    RunSeconds(scene, 1.f);
    EXPECT_TRUE(review.Opened());
    EXPECT_TRUE(Saves::RateUsShown());
    review.Hide();
    Menu().OpenLobbyPanel();
    // The other side now has its own first payout, but the saved RateUsShown flag covers both
    // sides.
    MenuWindow::SelectedPlayer = Side::Nextbot;
    Saves::PlayerNextbotKills() = 5;
    Menu().Show();
    OpenPanel(Side::Nextbot);
    RunSeconds(scene, 3.f);
    EXPECT_FALSE(review.Opened()) << "offered once per installation";
}

}  // namespace
