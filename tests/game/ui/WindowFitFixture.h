#pragma once
// Windows laid out on the screen shapes a phone or a tablet held sideways gives, measured in
// screen pixels.
#include <string>
#include <vector>

#include "game/ui/Theme.h"
#include "tests/game/ui/InterfaceFixture.h"

// 20:9, 16:9, 16:10, 3:2 and 4:3.
inline constexpr struct {
    int width;
    int height;
} kScreens[] = {{2400, 1080}, {1280, 720}, {2560, 1600}, {2160, 1440}, {1440, 1080}};

class WindowFit : public InterfaceFixture {
protected:
    // The screen pixels of `dp` on the screen now: the canvas is 1080 units tall.
    static float Pixels(float dp) {
        return Theme::Current().Dp(dp) * static_cast<float>(engine::Screen::Height()) / 1080.f;
    }
    void UseScreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        Frame();
        Relayout();
    }
    void Relayout() { scene.GetSystem<engine::UiSystem>()->RebuildLayouts(); }
    // The screen rectangles of the active objects of that name under `root`.
    static std::vector<engine::UiRect> RectsOf(const engine::GameObject& root,
                                               const std::string& name) {
        std::vector<engine::UiRect> rects;
        for (auto* rect : root.GetComponentsInChildren<engine::RectTransform>(false))
            if (rect->GetGameObject().Name() == name) rects.push_back(rect->ScreenRect());
        return rects;
    }
};
