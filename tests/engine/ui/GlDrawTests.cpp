/*
 * Widgets are drawn through a real GL context and judged by the pixels read back. Each test builds
 * its widgets, calls DrawFrame() to clear, draw and copy the window into a byte buffer, then
 * counts or samples pixels inside the widgets' screen rectangles. The clear is black and most
 * checks look at the red channel alone, so the colours in the tests are picked to be plainly above
 * or below its threshold. Later siblings must cover earlier ones, and several tests depend on the
 * order in which their widgets are created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Console.h"
#include "engine/platform/GL.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Draws through a real GL context: an X display (xvfb-run) or SDL's offscreen EGL driver.
// Without either the tests are skipped with a message.
class GlDrawTest : public UiFixture {
protected:
    // The driver has to be chosen before the window is opened. The last argument of setenv is 0,
    // so a driver already set in the environment is kept. The window may come out null, which is
    // why each test checks it before drawing.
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
        // Coordinates are cut to whole pixels and the upper edges are left out, so x from 10 to 20
        // covers ten columns, 10 to 19. Each pixel takes four bytes and the index picks the first,
        // red: pure green or blue counts as unlit.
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
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    GameObject* title = Widget("title", {460.f, 440.f}, {1000.f, 200.f});
    auto* text = title->AddComponent<Text>("游戏结束");
    text->SetFontSize(120.f);
    DrawFrame();
    ASSERT_TRUE(ui->Drawing());
    const UiRect box = title->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(LitPixels(box), 2000);
    // A corner away from the title must stay black, so a frame filled with white cannot pass the
    // check above.
    EXPECT_EQ(LitPixels({{0.f, 0.f}, {200.f, 200.f}}), 0);
}

TEST_F(GlDrawTest, TheUiDrawsAfterOtherDrawingLeftItsOwnBuffersBound) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    auto* panel = Widget("panel", {0.f, 0.f}, {600.f, 300.f})->AddComponent<Image>();
    // One frame runs with the panel hidden before the foreign buffers are bound. The panel then
    // first appears in the frame that is checked, when its vertices have to reach the renderer's
    // own buffers.
    panel->GetGameObject().SetActive(false);
    DrawFrame();
    panel->GetGameObject().SetActive(true);
    // As the 3D renderer does before the UI: its own vertex array and buffer bound.
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    // These bindings are left in place on purpose while the next frame is drawn.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float junk[64] = {};
    glBufferData(GL_ARRAY_BUFFER, sizeof junk, junk, GL_STATIC_DRAW);
    DrawFrame();
    const UiRect r = panel->Rect()->ScreenRect();
    // Each pixel of the plain white panel must be lit. A rectangle of 400 x 200 pixels, for
    // example, needs exactly 80000.
    EXPECT_EQ(LitPixels(r), static_cast<int>(r.Width() * r.Height()));
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(GlDrawTest, ImagesFillTheirShareAndFadeWithTheirGroup) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    auto* bar = Widget("bar", {0.f, 0.f}, {600.f, 150.f})->AddComponent<Image>();
    bar->SetFill(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    GameObject* faded = Widget("faded", {1200.f, 0.f}, {300.f, 150.f});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.f);
    faded->AddComponent<Image>();
    DrawFrame();
    const UiRect r = bar->Rect()->ScreenRect();
    // A pixel on either side of the middle is left out, as the fill's edge may fall there. For a
    // bar from 0 to 400 the middle is 200: columns 0 to 198 must be lit and those from 201 on
    // dark.
    const float middle = r.Center().x;
    EXPECT_EQ(LitPixels({r.min, {middle - 1.f, r.max.y}}),
              static_cast<int>(middle - 1.f - r.min.x) * static_cast<int>(r.Height()));
    EXPECT_EQ(LitPixels({{middle + 1.f, r.min.y}, r.max}), 0);
    EXPECT_EQ(LitPixels(faded->GetComponent<RectTransform>()->ScreenRect()), 0);
}

TEST_F(GlDrawTest, ASpriteShowsItsTexturePixelsTintedByTheColour) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    // Left half red, right half white.
    auto texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 255, 255, 255, 255});
    auto* image = Widget("icon", {300.f, 300.f}, {400.f, 200.f})->AddComponent<Image>();
    image->SetSprite({texture});
    // The colour multiplies the texture: red (255, 0, 0) keeps its value under yellow, while white
    // loses its blue and becomes (255, 255, 0).
    image->SetColor({1.f, 1.f, 0.f, 1.f});
    DrawFrame();
    const UiRect r = image->Rect()->ScreenRect();
    auto pixel = [&](Vec2 p) {
        const std::size_t at =
            (static_cast<std::size_t>(p.y) * window->Width() + static_cast<std::size_t>(p.x)) * 4;
        return Vec3(pixels[at], pixels[at + 1], pixels[at + 2]);
    };
    // Samples are taken five pixels in from the outer edges, well away from the middle, where
    // filtering could blend the two texels.
    EXPECT_EQ(pixel({r.min.x + 5.f, r.Center().y}), Vec3(255.f, 0.f, 0.f));
    EXPECT_EQ(pixel({r.max.x - 5.f, r.Center().y}), Vec3(255.f, 255.f, 0.f));
}

TEST_F(GlDrawTest, ALabelUnderALaterPanelStaysHiddenWhenDrawsAreMerged) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    // White text, then a black panel around it on all sides. If merging moved the panel's draw
    // ahead of the text, the letters would show and the count below would no longer be 0.
    auto* under = Widget("under", {100.f, 100.f}, {600.f, 200.f})->AddComponent<Text>("HIDDEN");
    under->SetFontSize(120.f);
    auto* panel = Widget("panel", {50.f, 50.f}, {700.f, 300.f})->AddComponent<Image>();
    panel->SetColor({0.f, 0.f, 0.f, 1.f});
    panel->SetCornerRadius(10.f);
    // Of the panel's kind and apart from it: drawn in the panel's call.
    auto* apart = Widget("apart", {1200.f, 600.f}, {300.f, 200.f})->AddComponent<Image>();
    apart->SetCornerRadius(10.f);
    auto* over = Widget("over", {1200.f, 100.f}, {600.f, 200.f})->AddComponent<Text>("SHOWN");
    over->SetFontSize(120.f);
    DrawFrame();
    EXPECT_EQ(LitPixels(under->Rect()->ScreenRect()), 0);
    EXPECT_GT(LitPixels(over->Rect()->ScreenRect()), 2000);
    const UiRect r = apart->Rect()->ScreenRect();
    // Flooring gives whole pixel edges, so the loop's count and width times height agree. The
    // inset of 12 keeps the rounded corners and soft edges out.
    const UiRect inside{glm::floor(r.min) + 12.f, glm::floor(r.max) - 12.f};
    EXPECT_EQ(LitPixels(inside), static_cast<int>(inside.Width() * inside.Height()));
}

// A green label with a red outline on black: the outline shows round the glyphs and no farther
// than its width from them, so no glyph's neighbour in the atlas lends it a stray edge.
TEST_F(GlDrawTest, AnOutlineRingsItsGlyphsAndReachesNoFurther) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    auto* text = Widget("clock", {200.f, 300.f}, {1400.f, 300.f})->AddComponent<Text>("08:59 Wg");
    text->SetFontSize(120.f);
    text->SetColor({0.f, 1.f, 0.f, 1.f});
    const float width = 3.f;
    text->SetOutline({{1.f, 0.f, 0.f, 1.f}, width, Vec2(0.f)});
    DrawFrame();
    const UiRect r = text->Rect()->ScreenRect();
    // Converts the outline width from layout units to pixels and adds 1.5 for soft edges. A
    // rectangle 700 pixels wide would give 3 * 700 / 1400 + 1.5 = 3.
    const float reach = width * r.Width() / 1400.f + 1.5f;
    int outline = 0, stray = 0;
    for (int y = 0; y < window->Height(); ++y)
        for (int x = 0; x < window->Width(); ++x) {
            // The fill is pure green, so a lit red channel can only come from the outline.
            if (pixels[(static_cast<std::size_t>(y) * window->Width() + x) * 4] <= 128) continue;
            ++outline;
            bool nearFill = false;  // any green pixel within the reach
            // The search square is rounded up to whole pixels; the squared distance test below
            // trims it to a circle, and both loops end at the first green pixel.
            const int k = static_cast<int>(std::ceil(reach));
            for (int dy = -k; dy <= k && !nearFill; ++dy)
                for (int dx = -k; dx <= k && !nearFill; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= window->Width() || py >= window->Height() ||
                        dx * dx + dy * dy > reach * reach)
                        continue;
                    nearFill =
                        pixels[(static_cast<std::size_t>(py) * window->Width() + px) * 4 + 1] > 128;
                }
            if (!nearFill) ++stray;
        }
    // Without this lower bound a missing outline would pass, since no red pixels also means no
    // stray ones.
    EXPECT_GT(outline, 1500);
    EXPECT_EQ(stray, 0);
}

TEST_F(GlDrawTest, TheDebugPanelAndTheConsoleDrawOverAMenu) {
    if (!window)
        GTEST_SKIP() << "no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)";
    auto* backdrop = Widget("backdrop", Vec2(0.f), {1920.f, 1080.f})->AddComponent<Image>();
    backdrop->SetColor({0.12f, 0.16f, 0.3f, 1.f});
    auto* title = Widget("title", {0.f, 880.f}, {1920.f, 160.f})
                      ->AddComponent<Text>("找到并击败地图上的所有英雄.");
    title->SetFontSize(90.f);
    title->SetColor({1.f, 0.85f, 0.2f, 1.f});

    GameObject* row = Widget("buttons", {160.f, 620.f}, {1600.f, 200.f});
    // Three buttons of 420 and two gaps of 40 make 1340, so centring in the 1600 wide row leaves
    // 130 at each end.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(40.f);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    for (const char* label : {"Human", "Nextbot", "Store"}) {
        GameObject* b = Widget(label, Vec2(0.f), {420.f, 160.f}, row);
        b->AddComponent<Image>()->SetColor({0.2f, 0.6f, 0.3f, 1.f});
        b->AddComponent<Button>();
        Widget("label", Vec2(0.f), {420.f, 160.f}, b)->AddComponent<Text>(label)->SetFontSize(64.f);
    }
    auto* timer = Widget("timer", {160.f, 260.f}, {260.f, 260.f})->AddComponent<Image>();
    timer->SetColor({0.9f, 0.3f, 0.3f, 1.f});
    timer->SetFill(Image::FillMethod::Radial360);
    timer->SetFillAmount(0.7f);
    GameObject* sliderObject = Widget("slider", {520.f, 360.f}, {600.f, 50.f});
    sliderObject->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.3f, 1.f});
    GameObject* fill = Widget("fill", Vec2(0.f), Vec2(0.f), sliderObject);
    fill->GetComponent<RectTransform>()->Stretch();
    fill->AddComponent<Image>()->SetColor({0.3f, 0.7f, 1.f, 1.f});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValue(0.35f);
    auto* wrapped =
        Widget("rules", {520.f, 60.f}, {600.f, 260.f})
            ->AddComponent<Text>(
                "Survive until the clock runs out. 游戏结束 when the nextbots catch you.");
    wrapped->SetFontSize(44.f);
    wrapped->SetAlignment(TextAnchor::UpperLeft);

    // Panel entries are static and outlive the test, so they are cleared again once the frames are
    // drawn.
    DebugPanel::AddReadout("Player", "Health", [] { return std::string("100"); });
    DebugPanel::AddNumber(
        "Player", "Speed", [] { return 4.f; }, [](float) {}, 0.f, 10.f);
    DebugPanel::AddButton("Money", "Add 1000 gold", [] {});
    DebugPanel::SetVisible(true);
    Console console;
    console.Register({"hello", "", "greets", 0, 0, [](const Console::Args&, std::string& out) {
                          out = "hello from the console";
                          return true;
                      }});
    ui->AttachConsole(console);
    ui->SetConsoleVisible(true);
    console.Execute("hello");
    DrawFrame();
    DrawFrame();  // ImGui windows take their size on their second frame
    DebugPanel::SetVisible(false);
    DebugPanel::Clear();

    // The panel's dark window covers the left of the blue backdrop (here in its padding, left
    // of its rows).
    const std::size_t at = (static_cast<std::size_t>(200) * window->Width() + 12) * 4;
    // Offset 2 is the blue channel. The bare backdrop would give about 0.3 * 255 = 76, so a value
    // under 60 means something darker lies over it.
    EXPECT_LT(pixels[at + 2], 60);
    // The title's red is full while the backdrop's is about 0.12 * 255 = 31, under the threshold,
    // so the backdrop adds nothing to this count.
    EXPECT_GT(LitPixels(title->Rect()->ScreenRect()), 1000);
}

}  // namespace
