// The daily quests: which three a day offers, how the clock moves them on, how actions count
// and how a reward is collected, on the shipped configuration unless a test names its list.
#include "app/commands/QuestCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Analytics.h"
#include "game/ui/menu/QuestItem.h"
#include "tests/game/ui/menu/QuestsFixture.h"

namespace {

using Side = Configuration::PlayerType;
using QuestsTest = QuestsFixture;
using IdList = std::vector<std::string>;

// Each day takes three neighbouring entries of the daily list, at start indexes 0, 3 and 6. The
// endless three stand in once the list runs short.
const IdList kDay1{"d01_start_any", "d01_pick_jump", "d01_round_human"};
const IdList kDay2{"d02_kill_5", "d02_spin_1", "d02_round_nextbot"};
const IdList kDay3{"d03_pick_coins", "d03_buy_any", "d03_start_human"};
const IdList kEndless{"endless_rounds", "endless_kills", "endless_coins"};

TEST_F(QuestsTest, TheFirstLaunchOffersTheFirstThreeAndReportsThemOnce) {
    IdList reported;
    const int token = Analytics::OnQuestGet().Subscribe(
        [&reported](const Analytics::QuestItemData& quest) { reported.push_back(quest.Id); });
    // Launch itself hands out the quests, so the subscription has to exist before it.
    Launch();
    EXPECT_EQ(Ids(), kDay1);
    EXPECT_EQ(reported, kDay1);
    EXPECT_FALSE(Saves::FirstLaunch());
    EXPECT_EQ(QuestsWindow::EndTime(), At("2026-12-26T00:00:00Z"));
    // The last second of the day: the stored end is not reached, so the set stays.
    RelaunchAt("2026-12-25T23:59:59Z");
    EXPECT_EQ(Ids(), kDay1);
    // Still three ids: a relaunch on the same day does not report the set again.
    EXPECT_EQ(reported, kDay1);
    // The handler holds a reference to the local `reported`, so it must be removed before the test
    // returns.
    Analytics::OnQuestGet().Unsubscribe(token);
}

TEST_F(QuestsTest, OnlyAnEndedDayHandsOutNewQuestsAndNeverMoreThanOneSetPerLaunch) {
    Launch();
    // The first quest accepts either side, so a human and a nextbot match together reach its
    // target of 2.
    Raise(QuestType::StartMatch, Side::Human);
    Raise(QuestType::StartMatch, Side::Nextbot);
    ASSERT_EQ(Values(), (std::vector{2, 0, 0}));
    Window().Show();
    ASSERT_TRUE(Window().Items()[0]->GetButton()->Press());
    EXPECT_EQ(Saves::Coins(), 50);

    // The same day later on, and a clock set back a day: the set, its progress and what
    // was collected stay.
    for (const char* when : {"2026-12-25T23:59:59Z", "2026-12-24T08:00:00Z"}) {
        SCOPED_TRACE(when);
        RelaunchAt(when);
        EXPECT_EQ(Ids(), kDay1);
        EXPECT_EQ(Values(), (std::vector{2, 0, 0}));
        EXPECT_TRUE(QuestsWindow::GetTaskRewardRecived(0));
        EXPECT_EQ(QuestsWindow::StartIndex(), 0);
        EXPECT_EQ(Saves::Coins(), 50);
    }

    // Midnight: the next three, counted from nothing, slot 0 no longer collected.
    RelaunchAt("2026-12-26T00:00:00Z");
    // The clock equals the stored end exactly, and that already counts as ended.
    EXPECT_EQ(Ids(), kDay2);
    EXPECT_EQ(Values(), (std::vector{0, 0, 0}));
    // The collected mark belongs to the slot, not to the quest. Left set, it would make the new
    // quest in slot 0 look already paid.
    EXPECT_FALSE(QuestsWindow::GetTaskRewardRecived(0));
    Window().Show();
    EXPECT_FALSE(Window().Items()[0]->GetButton()->IsInteractable());
    EXPECT_EQ(Saves::Coins(), 50);

    // Four days away move the list on by one day only.
    RelaunchAt("2026-12-30T12:00:00Z");
    // The start index goes from 3 to 6 however many midnights were missed, so no set is skipped by
    // staying away.
    EXPECT_EQ(Ids(), kDay3);
    RelaunchAt("2026-12-30T18:00:00Z");
    // The previous launch set a new end, so a later hour of the same day changes nothing.
    EXPECT_EQ(Ids(), kDay3);
    EXPECT_EQ(QuestsWindow::StartIndex(), 6);
}

TEST_F(QuestsTest, AClockSetBackMoreThanADayEndsTheSetAtTheComingMidnightWithoutANewOne) {
    Launch();
    RelaunchAt("2026-12-20T09:00:00Z");
    EXPECT_EQ(Ids(), kDay1);
    // The stored end, the 26th, would be almost six days away. It is pulled in to the next
    // midnight so that the player does not wait that long, while the set stays.
    EXPECT_EQ(QuestsWindow::EndTime(), At("2026-12-21T00:00:00Z"));
    RelaunchAt("2026-12-21T00:00:01Z");
    // One second past the shortened end is enough for the next set.
    EXPECT_EQ(Ids(), kDay2);
}

// Back by days and forward to the same day again, with no midnight passed on the way: the
// set, its progress and what was collected are as they were, and the day ends when it did.
TEST_F(QuestsTest, AClockSetBackAndForwardAgainHandsOutNoSet) {
    Launch();
    Raise(QuestType::StartMatch, Side::Human);
    Raise(QuestType::StartMatch, Side::Nextbot);
    Window().Show();
    ASSERT_TRUE(Window().Items()[0]->GetButton()->Press());
    // In the previous test, moving past the shortened end brought a new set. Here the clock
    // returns to the day the set was given, so the same kind of jump must not: otherwise switching
    // the clock back and forth would hand out quests and rewards.
    for (const char* when : {"2026-12-22T10:00:00Z", "2026-12-25T10:00:05Z", "2026-12-01T23:00:00Z",
                             "2026-12-25T12:00:00Z"}) {
        SCOPED_TRACE(when);
        RelaunchAt(when);
        EXPECT_EQ(Ids(), kDay1);
        EXPECT_EQ(QuestsWindow::StartIndex(), 0);
        EXPECT_TRUE(QuestsWindow::GetTaskRewardRecived(0));
        EXPECT_EQ(Values(), (std::vector{2, 0, 0}));
    }
    EXPECT_EQ(QuestsWindow::EndTime(), At("2026-12-26T00:00:00Z"));
    EXPECT_EQ(Saves::Coins(), 50);
    // The end is back at its original midnight, and passing it moves the list on as usual.
    RelaunchAt("2026-12-26T00:00:01Z");
    EXPECT_EQ(Ids(), kDay2);
}

TEST_F(QuestsTest, ADailyListOfSevenGivesTwoDaysAndThenTheEndlessThreeEveryDay) {
    nlohmann::json list = nlohmann::json::array();
    // Seven entries fill two days, q0 to q2 and q3 to q5. From index 6 only q6 is left, too few
    // for a day, so it is not offered.
    for (int i = 0; i < 7; ++i)
        list.push_back(Quest(("q" + std::to_string(i)).c_str(), "SpinFortuneWheel",
                             {{"Asset", "QuestInfo_SpinFortuneWheel"}}));
    UseDailyQuests(list);
    Launch();
    EXPECT_EQ(Ids(), (IdList{"q0", "q1", "q2"}));
    RelaunchAt("2026-12-26T10:00:00Z");
    EXPECT_EQ(Ids(), (IdList{"q3", "q4", "q5"}));
    for (const char* day : {"2026-12-27T10:00:00Z", "2026-12-28T10:00:00Z"}) {
        RelaunchAt(day);
        EXPECT_EQ(Ids(), kEndless) << day;
    }
    // The index keeps growing by 3 a day on the endless quests as well: 0, 3, 6, 9.
    EXPECT_EQ(QuestsWindow::StartIndex(), 9);
}

TEST_F(QuestsTest, AnActionCountsForTheFirstMatchingSlotOnly) {
    // The first three quests make up the first day and the last three the second. WeaponId -1
    // accepts any weapon, so a purchase of weapon 11 fits both slot 0 and slot 1.
    UseDailyQuests({
        Quest("buy_smg", "BuyWeapon", {{"Asset", "QuestInfo_BuyWeapon"}, {"WeaponId", 11}}),
        Quest("buy_any", "BuyWeapon", {{"Asset", "QuestInfo_BuyWeapon"}, {"WeaponId", -1}}),
        Quest("rank3", "GetPlayerRank", {{"Asset", "QuestInfo_GetPlayerRank"}, {"RankId", 3}}, 9),
        Quest("no_asset", "Kill", nlohmann::json::object()),
        Quest("kill", "Kill", {{"Asset", "QuestInfo_Kill"}, {"TargetType", "Human"}}),
        Quest("youtube", "SubcribeSocial",
              {{"Asset", "QuestInfo_SubscribeSocial"}, {"SocialType", "YouTube"}}),
    });
    Launch();
    // The rows build on each other: `values` are the totals after that row, so their order
    // matters. Weapon 16 fits only slot 1; weapon 11 fits both and raises slot 0 alone. The last
    // row carries no data and counts for nothing, not even for the quest that accepts any weapon.
    const struct {
        QuestType type;
        std::any data;
        std::vector<int> values;
    } day1[] = {
        {QuestType::BuyWeapon, LootType::Weapon_16, {0, 1, 0}},
        {QuestType::BuyWeapon, LootType::Weapon_11, {1, 1, 0}},  // the lower slot wins
        {QuestType::GetPlayerRank, 0, {1, 1, 1}},
        {QuestType::GetPlayerRank, 3, {1, 1, 2}},
        {QuestType::GetPlayerRank, 4, {1, 1, 2}},   // a rank quest counts up to its rank
        {QuestType::GetNextbotRank, 0, {1, 1, 2}},  // no quest of that kind today
        {QuestType::BuyWeapon, std::any(), {1, 1, 2}},
    };
    for (const auto& c : day1) {
        Raise(c.type, c.data);
        EXPECT_EQ(Values(), c.values) << NameOf(c.type);
    }
    RelaunchAt("2026-12-26T10:00:00Z");
    // Slot 0 is a Kill quest with empty data. It is passed over and does not use up the action, so
    // a human kill still reaches slot 1. A nextbot kill or another social network fits no slot.
    const struct {
        QuestType type;
        std::any data;
        std::vector<int> values;
    } day2[] = {
        {QuestType::Kill, Side::Human, {0, 1, 0}},  // a quest without its data never counts
        {QuestType::Kill, Side::Nextbot, {0, 1, 0}},
        {QuestType::SubcribeSocial, QuestInfo_SubscribeSocial::Social::Diskord, {0, 1, 0}},
        {QuestType::SubcribeSocial, QuestInfo_SubscribeSocial::Social::YouTube, {0, 1, 1}},
    };
    for (const auto& c : day2) {
        Raise(c.type, c.data);
        EXPECT_EQ(Values(), c.values) << NameOf(c.type);
    }
}

TEST_F(QuestsTest, AQuestPastItsTargetPaysOnceAndStaysCollectedAfterARelaunch) {
    Analytics::QuestItemData completed, collected;
    // The handlers keep a copy of the latest quest reported, to be compared after the actions
    // below.
    const int a = Analytics::OnQuestCompleted().Subscribe([&](auto q) { completed = q; });
    const int b = Analytics::OnQuestRewardCollected().Subscribe([&](auto q) { collected = q; });
    Launch();
    Window().Show();
    // Five pickups against a target of 3: the surplus must neither show, as the label stays at
    // 3/3, nor pay more.
    for (int i = 0; i < 5; ++i) Raise(QuestType::PickUpWeapon, LootType::Jump);
    EXPECT_EQ(completed.Id, "d01_pick_jump");
    EXPECT_TRUE(Window().HaveReward());
    QuestItem& row = *Window().Items()[1];
    EXPECT_EQ(row.GetGameObject().Find("TargetLabel")->GetComponent<engine::Text>()->GetText(),
              "3/3");
    EXPECT_EQ(row.GetGameObject().Find("TitleLabel")->GetComponent<engine::Text>()->GetText(),
              "Pick up 3 jetpack refills");
    engine::Button& get = *row.GetButton();
    EXPECT_EQ(get.GetGameObject().Name(), "GetButton1");
    EXPECT_TRUE(get.IsInteractable());
    EXPECT_FALSE(Window().Items()[0]->GetButton()->IsInteractable());
    // Press reports false on a button that is not interactable, and the unfinished quest pays
    // nothing.
    EXPECT_FALSE(Window().Items()[0]->GetButton()->Press());
    ASSERT_TRUE(get.Press());
    EXPECT_EQ(collected.Id, "d01_pick_jump");
    EXPECT_EQ(Saves::Coins(), 60);
    // The rows are new: the collected one shows its mark instead of its button.
    QuestItem& again = *Window().Items()[1];
    // The press rebuilt the rows, so `row` and `get` belong to the old ones and are not used from
    // here on.
    EXPECT_TRUE(again.GetGameObject().Find("ReceivedPanel")->ActiveSelf());
    EXPECT_FALSE(again.GetGameObject().Find("ButtonsPanel")->ActiveSelf());
    EXPECT_FALSE(again.GetButton()->IsInteractable());
    // Get is called directly, past the disabled button: the quest itself has to refuse a second
    // payment.
    again.Get();
    EXPECT_EQ(Saves::Coins(), 60);
    EXPECT_FALSE(Window().HaveReward());

    RelaunchAt("2026-12-25T20:00:00Z");
    Window().Show();
    EXPECT_EQ(Saves::Coins(), 60);
    // The same refusal after a relaunch shows that the collected mark was saved and not just held
    // by the window.
    Window().Items()[1]->Get();
    EXPECT_EQ(Saves::Coins(), 60);
    EXPECT_TRUE(Window().Items()[1]->GetGameObject().Find("ReceivedPanel")->ActiveSelf());
    // Both handlers refer to locals of this test, so they are removed before it returns.
    Analytics::OnQuestCompleted().Unsubscribe(a);
    Analytics::OnQuestRewardCollected().Unsubscribe(b);
}

TEST_F(QuestsTest, TheCountdownDrawsTheTimeLeftAndTheSetRollsOverAtMidnightWhileOpen) {
    now = At("2026-12-25T22:57:55Z");  // 3725 s before midnight
    Launch();
    Window().Show();
    // Looks the label up by name on each call and gives an empty string when there is none, which
    // fails the comparison.
    const auto timer = [] {
        const auto* root = &Window().GetGameObject();
        for (auto* text : root->GetComponentsInChildren<engine::Text>())
            if (text->GetGameObject().Name() == "TimerLabel") return text->GetText();
        return std::string();
    };
    // 3725 s is 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(timer(), "01:02:05");
    now += 3;
    // Frames do not move `now`, so exactly 3 s have passed on the clock: 3722 s are left. 61
    // frames are just over a second, enough for the once-a-second update.
    Frames(61);
    EXPECT_EQ(timer(), "01:02:02");

    // Past midnight the remainder never reads below zero, and the next set comes in a second.
    now = At("2026-12-26T00:00:30Z");
    Frames(1);
    // One frame is too soon for that check, so the old set is still there although its day has
    // ended.
    EXPECT_EQ(Ids(), kDay1);
    Frames(61);
    EXPECT_EQ(Ids(), kDay2);
    // The new day is already 30 s old, so the countdown starts that much below 24 hours.
    EXPECT_EQ(timer(), "23:59:30");
    EXPECT_EQ(Window().Items()[0]->Data().Id, "d02_kill_5");
    EXPECT_EQ(QuestsWindow::EndTime(), At("2026-12-27T00:00:00Z"));
}

TEST_F(QuestsTest, ADamagedEndTimeKeepsTheDaysProgress) {
    Launch();
    Raise(QuestType::PickUpWeapon, LootType::Jump);
    // Not a time at all. Relaunch saves it and the next launch has to cope with it.
    engine::Prefs::SetString("QuestsTimeToComplete", "soon");
    Relaunch();
    EXPECT_EQ(Ids(), kDay1);
    // An unreadable end must not be taken for an ended day, which would hand out the next set and
    // clear the count. The end is worked out anew from the clock as the coming midnight.
    EXPECT_EQ(Values(), (std::vector{0, 1, 0}));
    EXPECT_EQ(QuestsWindow::EndTime(), At("2026-12-26T00:00:00Z"));
}

TEST_F(QuestsTest, TheConsoleSetsTheClockAndTheDumpShowsTheDayAndTheWheel) {
    Launch();
    engine::Console console;
    std::string printed;
    console.SetOutput([&printed](std::string_view text) { printed += text; });
    RegisterQuestCommands(console);
    // A word, a day February does not have and a missing argument: each is refused and leaves the
    // day's quests as they were.
    for (const char* bad : {"clock.set tomorrow", "clock.set 2026-02-30T10:00", "clock.set"})
        EXPECT_FALSE(console.Execute(bad)) << bad;
    EXPECT_EQ(Ids(), kDay1);
    // From here the clock no longer follows the fixture's `now`.
    ASSERT_TRUE(console.Execute("clock.set 2026-12-26T00:00:05Z"));
    Frames(61);  // the day is checked once a second; the set clock runs with the game
    const nlohmann::json quests = console.Dump()["quests"];
    EXPECT_EQ(quests["startIndex"], 3);
    EXPECT_EQ(quests["day"][0]["id"], "d02_kill_5");
    EXPECT_EQ(quests["day"][0]["value"], 0);
    EXPECT_EQ(quests["endless"][2]["id"], "endless_coins");
    // The clock was set to 00:00:05 and 61 frames add about a second, so it reads 00:00:06 and
    // 86394 s remain.
    EXPECT_EQ(quests["remainingText"], "23:59:54");
    EXPECT_EQ(quests["clock"], "2026-12-26T00:00:06");
    const nlohmann::json wheel = console.Dump()["wheel"];
    EXPECT_EQ(wheel["price"], 300);
    EXPECT_EQ(wheel["spinning"], false);
    // Nothing has been spun since the launch, and -1 stands for no sector yet.
    EXPECT_EQ(wheel["lastSector"], -1);
}

}  // namespace
