#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/ui/ConsoleOverlay.h"
#include "engine/ui/DebugPanel.h"

using namespace engine;

namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    ~DebugPanelTest() override { DebugPanel::Clear(); }
};

TEST_F(DebugPanelTest, EntriesAreGroupedByCategoryInTheOrderTheyCame) {
    DebugPanel::AddButton("Money", "Add gold", [] {});
    DebugPanel::AddReadout("Player", "Health", [] { return std::string("100"); });
    DebugPanel::AddNumber(
        "Money", "Multiplier", [] { return 1.f; }, [](float) {}, 0.f, 5.f);
    const auto& categories = DebugPanel::Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Money");
    ASSERT_EQ(categories[0].entries.size(), 2u);
    EXPECT_EQ(categories[0].entries[0].name, "Add gold");
    EXPECT_EQ(categories[0].entries[1].kind, DebugPanel::Kind::Number);
    EXPECT_FLOAT_EQ(categories[0].entries[1].max, 5.f);
    EXPECT_EQ(categories[1].entries[0].text(), "100");
}

TEST_F(DebugPanelTest, PressRunsAButtonByNameAndRefusesUnknownOnes) {
    int gold = 0;
    DebugPanel::AddButton("Money", "Add gold", [&] { gold += 1000; });
    EXPECT_TRUE(DebugPanel::Press("Add gold"));
    EXPECT_FALSE(DebugPanel::Press("Add gems"));
    EXPECT_EQ(gold, 1000);
}

TEST(ConsoleOverlayTest, ALineTypedRunsThroughTheConsoleAndItsOutputIsShown) {
    Console console;
    console.Register(
        {"echo", "<text>", "repeat", 1, -1, [](const Console::Args& a, std::string& out) {
             out = a[0];
             return true;
         }});
    ConsoleOverlay overlay(console);
    overlay.Submit("echo 游戏结束");
    console.Pump();
    EXPECT_EQ(overlay.Lines(), (std::deque<std::string>{"> echo 游戏结束", "游戏结束"}));
}

TEST(ConsoleOverlayTest, TheConsoleOutlivesItsOverlaySafely) {
    Console console;
    { ConsoleOverlay overlay(console); }
    console.Print("still printing");
    EXPECT_FALSE(console.Execute("nothing"));
}

}  // namespace
