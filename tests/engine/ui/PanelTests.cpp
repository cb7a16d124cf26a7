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

    // A context that can lay a frame out: the default font, its atlas built, no ini file.
    static ImGuiContext* NewGuiContext() {
        ImGuiContext* context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        return context;
    }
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
    ImGuiContext* context = NewGuiContext();
    ImGuiIO& io = ImGui::GetIO();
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

// A finger on a phone scrolls the panel as it scrolls every list: dragged over the entries,
// the content follows it and the button it began on is not pressed; a tap still presses, and a
// drag on a number field moves the field, not the list.
TEST_F(DebugPanelTest, ADragOverTheEntriesScrollsThemAndPressesNothing) {
    ImGuiContext* context = NewGuiContext();
    ImGuiIO& io = ImGui::GetIO();
    float number = 5.f;
    DebugPanel::AddNumber(
        "Numbers", "Speed", [&] { return number; }, [&](float v) { number = v; }, 0.f, 10.f);
    int pressed = 0;
    for (int i = 0; i < 40; ++i)
        DebugPanel::AddButton("Buttons", "Button " + std::to_string(i), [&] { ++pressed; });
    DebugPanel::SetLook({.unitsPerDp = 2.5f});
    constexpr float kPixelsPerUnit = 720.f / 1080.f;
    const auto frame = [&](ImVec2 at, bool down) {
        io.DisplaySize = ImVec2(1280.f, 720.f);
        io.DeltaTime = 1.f / 60.f;
        io.MousePos = at;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        DebugPanel::Draw(kPixelsPerUnit);
        ImGui::EndFrame();
    };
    // A finger down at `from`, moved by `dy` over ten frames, then lifted.
    const auto drag = [&](ImVec2 from, float dy) {
        frame(from, true);
        for (int i = 1; i <= 10; ++i) frame(ImVec2(from.x, from.y + dy * i / 10.f), true);
        frame(ImVec2(from.x, from.y + dy), false);
        frame(ImVec2(from.x, from.y + dy), false);
    };
    frame(ImVec2(-1.f, -1.f), false);
    frame(ImVec2(-1.f, -1.f), false);
    const ImGuiWindow* window = ImGui::FindWindowByName("Debug");
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->ScrollMax.y, 400.f);
    // On a button halfway down the panel, near its left edge where every button is.
    const ImVec2 onButton(window->Pos.x + 40.f, window->Pos.y + window->Size.y * 0.6f);
    drag(onButton, -300.f);
    EXPECT_NEAR(window->Scroll.y, 300.f, 2.f);
    EXPECT_EQ(pressed, 0);
    drag(onButton, 120.f);
    EXPECT_NEAR(window->Scroll.y, 180.f, 2.f);
    EXPECT_EQ(pressed, 0);
    // A finger that barely moves is a tap.
    drag(onButton, 4.f);
    EXPECT_NEAR(window->Scroll.y, 180.f, 2.f);
    EXPECT_EQ(pressed, 1);

    // Back at the top, a drag up that starts on the number slider is the slider's.
    drag(onButton, 400.f);
    ASSERT_NEAR(window->Scroll.y, 0.f, 1.f);
    const float dp = kPixelsPerUnit * 2.5f;
    const ImVec2 onSlider(window->DC.CursorStartPos.x + 40.f,
                          window->DC.CursorStartPos.y + (48.f + 8.f + 24.f) * dp);
    frame(onSlider, true);
    for (int i = 1; i <= 10; ++i) frame(ImVec2(onSlider.x + 10.f * i, onSlider.y - 20.f * i), true);
    frame(ImVec2(onSlider.x + 100.f, onSlider.y - 200.f), false);
    EXPECT_NEAR(window->Scroll.y, 0.f, 1.f);
    EXPECT_NE(number, 5.f);  // the slider took the drag
    EXPECT_EQ(pressed, 1);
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
