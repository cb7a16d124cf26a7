#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/GL.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Draws through a real GL context: an X display (xvfb-run) or SDL's offscreen EGL driver.
// Without either the tests are skipped with a message.
class GlDrawTest : public UiFixture {
protected:
    GlDrawTest() : UiFixture(true) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::Open("ui test", 1280, 720);
    }

    void DrawFrame() {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        Frame();
        pixels = window->ReadPixels();
        // NEXTBOTS_UI_SCREENSHOT=path keeps the frame for a look.
        if (const char* path = std::getenv("NEXTBOTS_UI_SCREENSHOT"))
            Screenshot::WritePng(path, window->Width(), window->Height(), pixels);
    }
    // Pixels whose red channel is lit, inside a screen rectangle.
    int LitPixels(UiRect r) const {
        int lit = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
                if (pixels[(static_cast<std::size_t>(y) * window->Width() + x) * 4] > 128) ++lit;
        return lit;
    }

    std::unique_ptr<Window> window;
    std::vector<std::uint8_t> pixels;
};

TEST_F(GlDrawTest, AChineseTitleIsDrawnAsPixelsOfItsColour) {
    if (!window) GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    GameObject* title = Widget("title", {460.f, 440.f}, {1000.f, 200.f});
    auto* text = title->AddComponent<Text>("游戏结束");
    text->SetFontSize(120.f);
    DrawFrame();
    ASSERT_TRUE(ui->Drawing());
    const UiRect box = title->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(LitPixels(box), 2000);
    EXPECT_EQ(LitPixels({{0.f, 0.f}, {200.f, 200.f}}), 0);
}

TEST_F(GlDrawTest, ImagesFillTheirShareAndFadeWithTheirGroup) {
    if (!window) GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    auto* bar = Widget("bar", {0.f, 0.f}, {600.f, 150.f})->AddComponent<Image>();
    bar->SetFill(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    GameObject* faded = Widget("faded", {1200.f, 0.f}, {300.f, 150.f});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.f);
    faded->AddComponent<Image>();
    DrawFrame();
    const UiRect r = bar->Rect()->ScreenRect();
    const float middle = r.Center().x;
    EXPECT_EQ(LitPixels({r.min, {middle - 1.f, r.max.y}}),
              static_cast<int>(middle - 1.f - r.min.x) * static_cast<int>(r.Height()));
    EXPECT_EQ(LitPixels({{middle + 1.f, r.min.y}, r.max}), 0);
    EXPECT_EQ(LitPixels(faded->GetComponent<RectTransform>()->ScreenRect()), 0);
}

}  // namespace
