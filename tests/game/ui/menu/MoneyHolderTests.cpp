/*
 * Drives the menu's gold display and the reward button's swinging arrow one frame at a time. The
 * display tests write Saves::Coins() or open and close a window, run Frame(), and then read the
 * text or whether the pill is shown, because the display picks up a change by itself. The arrow is
 * checked in two parts: the multiplier zones as a plain function of the bar's value, then a live
 * slider that must stop and keep its result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/match/GameStatus.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/RewardButton.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using MoneyHolderTest = InterfaceFixture;

TEST_F(MoneyHolderTest, GoldIsShownAbbreviatedAndAGainCountsUpWithoutOvershooting) {
    MoneyHolder& money = *MoneyHolder::Instance();
    ASSERT_TRUE(money.PillShown()) << "the menu shows the gold";
    EXPECT_EQ(money.Text(), "0");
    Saves::Coins() = 1234;
    std::int64_t last = 0;
    // Runs for the whole counting time at 60 frames a second, so the text read after the loop is
    // the settled one.
    for (int frame = 0; frame < 60 * MoneyHolder::kCountSeconds; ++frame) {
        Frame();
        // `last` is the previous frame's amount: the count may stand still for a frame but may not
        // fall back.
        EXPECT_GE(money.Shown(), last);
        EXPECT_LE(money.Shown(), 1234);
        last = money.Shown();
    }
    EXPECT_EQ(money.Text(), "1.23K");
    // Spending shows at once.
    Saves::Coins() = 999;
    // One frame is enough going down, from 1234 to 999, where a gain is spread over many.
    Frame();
    EXPECT_EQ(money.Text(), "999");
}

TEST_F(MoneyHolderTest, ThePillStepsAsideDuringARoundAndShowsTheAmountWhenBack) {
    MoneyHolder& money = *MoneyHolder::Instance();
    SetGameStatus(StatusOfGame::Game);
    Frame();
    EXPECT_FALSE(money.PillShown());
    Saves::Coins() = 50;
    Frame();
    EXPECT_EQ(money.Text(), "50") << "nothing counts while nobody sees it";
    SetGameStatus(StatusOfGame::RoundEnd);
    Frame();
    EXPECT_TRUE(money.PillShown());
}

TEST_F(MoneyHolderTest, ThePillLeavesTheSettingsWindowsCornerToItsCloseButton) {
    MoneyHolder& money = *MoneyHolder::Instance();
    Window().Show();
    Frame();
    EXPECT_FALSE(money.PillShown());
    Window().Hide();
    Frame();
    EXPECT_TRUE(money.PillShown());
}

// The editor the settings open in their place has its size slider where the pill sits.
TEST_F(MoneyHolderTest, ThePillStaysAwayWhileTheControlsEditorIsOpen) {
    MoneyHolder& money = *MoneyHolder::Instance();
    WindowCore& editor = *Interface::Instance()->Windows().HudLayout;
    Window().Show();
    Frame();
    editor.Show();
    Frame();
    EXPECT_FALSE(money.PillShown());
    editor.Hide();
    Frame();
    // The settings window was shown but not hidden here, so the pill's return also proves that
    // window no longer holds it back.
    EXPECT_TRUE(money.PillShown());
}

TEST_F(MoneyHolderTest, ASecondaryDisplayInAClosedWindowShowsTheGoldWhenItOpens) {
    engine::GameObject& holder = *scene.CreateObject("WindowGold", &Window().GetGameObject());
    auto& label = *scene.CreateObject("MoneyLabel", &holder)->AddComponent<engine::Text>("");
    // The window is still closed, so the label keeps its empty text until Show.
    holder.AddComponent<OneTimeMoneyHolder>();
    Saves::Coins() = 250000;
    EXPECT_EQ(label.GetText(), "");
    Window().Show();
    EXPECT_EQ(label.GetText(), "250K");
    Window().Hide();
    Saves::Coins() = 2500000;
    MoneyHolder::Instance()->Redraw();
    EXPECT_EQ(label.GetText(), "2.5M") << "the main display redraws the hidden ones too";
}

TEST(RewardMultiplier, ZonesGiveOneTwoThreeTwoOneAlongTheBar) {
    // Each zone owns its lower edge: 0.37 already gives 3, and 0.63 is back to 2.
    const std::pair<float, int> cases[] = {{0.f, 1},   {0.119f, 1}, {0.12f, 2}, {0.3699f, 2},
                                           {0.37f, 3}, {0.5f, 3},   {0.63f, 2}, {0.8799f, 2},
                                           {0.88f, 1}, {1.f, 1}};
    for (const auto& [value, mult] : cases)
        EXPECT_EQ(RewardButton::MultiplierAt(value), mult) << value;
}

TEST_F(MoneyHolderTest, TheArrowSwingsEndToEndAndStopsWherePressed) {
    engine::GameObject& object = *scene.CreateObject("Multiplier");
    auto& slider = *object.AddComponent<engine::Slider>();
    // Inactive while it is put together, so the slider and the callback are in place before the
    // arrow starts.
    object.SetActive(false);
    auto& button = *object.AddComponent<RewardButton>();
    button.SetArrowHolder(&slider);
    int reported = 0;
    int reports = 0;
    button.OnGetReward = [&](int mult) {
        reported = mult;
        ++reports;
    };
    object.SetActive(true);
    ASSERT_TRUE(button.Swinging());
    // Each crossing of the bar takes 1/1.3 s: in two seconds the arrow meets both ends.
    float low = 1.f;
    float high = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = slider.Value();
        Frame();
        EXPECT_LE(std::abs(slider.Value() - before), 1.3f / 60.f + 1e-4f);
        low = std::min(low, slider.Value());
        high = std::max(high, slider.Value());
    }
    // A frame moves the arrow up to 0.0217, so it may turn without being seen exactly at 0 or 1.
    EXPECT_LT(low, 0.03f);
    EXPECT_GT(high, 0.97f);
    const int first = button.GetReward();
    const float stopped = slider.Value();
    Frame();
    Frame();
    EXPECT_EQ(slider.Value(), stopped);
    // A second call keeps the multiplier but reports it again, hence two reports.
    EXPECT_EQ(button.GetReward(), first);
    EXPECT_EQ(reported, first);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(first, RewardButton::MultiplierAt(stopped));
}

}  // namespace
