#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/match/HudLayoutWindow.h"
#include "game/ui/menu/ProfileWindow.h"
#include "tests/game/ui/WindowFitFixture.h"

using engine::UiRect;

namespace {

// A window's panel keeps 8 dp from every screen edge, so a rounded corner or a case's rim
// never cuts into it (the sandbox picker was wider than a 4:3 screen), and the gold pill stays
// off it (it sat on the profile's close button).
TEST_F(WindowFit, EveryPanelKeepsClearOfTheScreenEdgesOnEveryShape) {
    const Interface::WindowsPreset windows = Interface::Instance()->Windows();
    // The sandbox picker opens only in a match, where the gold is not shown.
    const struct {
        WindowCore* window;
        bool underTheGold;
    } shown[] = {{windows.Sandbox.Get(), false},
                 {windows.RateUs.Get(), true},
                 {windows.Settings.Get(), true},
                 {windows.HudLayout.Get(), true},
                 {ProfileWindow::Find(), true}};
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        const float margin = Pixels(8.f) - 1.f;
        for (const auto& [window, underTheGold] : shown) {
            ASSERT_NE(window, nullptr);
            window->Show();
            Frame();
            scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
            const std::string name = window->GetGameObject().Name();
            const std::vector<UiRect> panels = RectsOf(window->GetGameObject(), "Panel");
            ASSERT_FALSE(panels.empty()) << name;
            const UiRect& panel = panels.front();
            EXPECT_GE(panel.min.x, margin) << name << " at " << width << "x" << height;
            EXPECT_GE(panel.min.y, margin) << name << " at " << width << "x" << height;
            EXPECT_LE(panel.max.x, width - margin) << name << " at " << width << "x" << height;
            EXPECT_LE(panel.max.y, height - margin) << name << " at " << width << "x" << height;
            // The gold, drawn over every window, covers none of it.
            const engine::GameObject& ui = Interface::Instance()->GetGameObject();
            for (const UiRect& pill :
                 underTheGold ? RectsOf(ui, "MoneyPill") : std::vector<UiRect>{})
                EXPECT_TRUE(pill.Intersect(panel).Empty())
                    << name << " under the gold at " << width << "x" << height;
            window->Hide();
            Frame();
        }
    }
}

// The controls editor's toolbar and hint cover none of the controls they are there to move.
TEST_F(WindowFit, TheControlsEditorsToolbarCoversNoControlOnEveryShape) {
    HudLayoutWindow& editor = *HudLayoutWindow::Find();
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        editor.Show();
        Frame();
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        const engine::GameObject& root = editor.GetGameObject();
        const engine::GameObject* toolbar = root.Find("Backdrop/Toolbar");
        ASSERT_NE(toolbar, nullptr);
        std::vector<UiRect> covers = RectsOf(*toolbar, "Panel");
        const std::vector<UiRect> hint = RectsOf(*toolbar, "Hint");
        covers.insert(covers.end(), hint.begin(), hint.end());
        ASSERT_EQ(covers.size(), 2u);
        for (const char* control : {"ChangeCameraButton", "WeaponPanel", "AimButton",
                                    "AttackButton", "JumpButton", "Base", "RunBar"})
            for (const UiRect& rect : RectsOf(root, control))
                for (const UiRect& cover : covers)
                    EXPECT_TRUE(cover.Intersect(rect).Empty())
                        << control << " at " << width << "x" << height;
        editor.Done();
        Frame();
    }
}

}  // namespace
