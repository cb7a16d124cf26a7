#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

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

// The panel is measured in dp like the game's windows: on a small and on a large phone screen
// it takes the left of the screen at the same dp width, the full height less its margins, and
// its text is as large in dp; a new screen places it afresh.
TEST_F(DebugPanelTest, ThePanelIsSizedInDpOnEveryScreen) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    DebugPanel::AddButton("Money", "Add gold", [] {});
    DebugPanel::SetLook({.unitsPerDp = 2.5f});
    const struct {
        ImVec2 screen;
        float pixelsPerUnit;
    } screens[] = {
        {{1280.f, 720.f}, 720.f / 1080.f}, {{2400.f, 1080.f}, 1.f}, {{1440.f, 1080.f}, 1.f}};
    for (const auto& [screen, pixelsPerUnit] : screens) {
        const float pixelsPerDp = pixelsPerUnit * 2.5f;
        for (int frame = 0; frame < 2; ++frame) {
            io.DisplaySize = screen;
            io.DeltaTime = 1.f / 60.f;
            ImGui::NewFrame();
            DebugPanel::Draw(pixelsPerUnit);
            ImGui::EndFrame();
        }
        const ImGuiWindow* window = ImGui::FindWindowByName("Debug");
        ASSERT_NE(window, nullptr);
        EXPECT_NEAR(window->Pos.x, 8.f * pixelsPerDp, 1.f) << screen.x;
        EXPECT_NEAR(window->Size.x, 320.f * pixelsPerDp, 1.f) << screen.x;
        EXPECT_NEAR(window->Pos.y + window->Size.y, screen.y - 8.f * pixelsPerDp, 1.f) << screen.x;
        EXPECT_NEAR(window->CalcFontSize(), DebugPanel::kTextDp * pixelsPerDp, 1.f) << screen.x;
    }
    DebugPanel::SetLook({});
    ImGui::DestroyContext(context);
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
