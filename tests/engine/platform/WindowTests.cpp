/*
 * Opens a real window with an OpenGL context and checks both directions: pixels and screenshots
 * going out, SDL events coming in. Events are pushed onto SDL's own queue; PollEvents passes
 * touches and mouse buttons on to Input and returns quit, focus and minimise changes as AppEvents.
 * What went to Input can be read after Input::BeginFrame. The fixture's tests are skipped where no
 * offscreen window can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/GL.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

// A real window on SDL's offscreen (EGL) driver, so it runs without a display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it has to be set before Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Input::Reset();
        window = Window::Open("test", 320, 180);
        // A skip in SetUp keeps the test body from running, so the bodies use window without
        // checking it. TearDown still runs.
        if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 here";
    }
    void TearDown() override {
        // The window goes first, then the static state it wrote to is reset, so nothing of it
        // reaches the next test.
        window.reset();
        Input::Reset();
        Screen::Reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // SDL gives touch positions as fractions of the window, from 0 to 1, and not as pixels. The
    // event starts zeroed, so the fields not set here are 0.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Focus(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensAtItsSizeAndTellsTheScreen) {
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 180);
}

TEST_F(WindowTest, ReadsTheFrameTopRowFirstAndOpaque) {
    // Both clears write alpha 0, so the 255 checked below shows that the result is opaque whatever
    // was drawn.
    glClearColor(0.f, 0.f, 1.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 90, 320, 90);  // GL counts rows from the bottom: this is the top half
    glClearColor(1.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto pixels = window->ReadPixels();
    ASSERT_EQ(pixels.size(), 320u * 180u * 4u);
    EXPECT_EQ(pixels[0], 255);  // top-left is red
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[3], 255);
    // Row 179 is the last of 180 and a row takes 320 x 4 = 1280 bytes, so the offset is 229120.
    const std::size_t bottomLeft = 179u * 320u * 4u;
    EXPECT_EQ(pixels[bottomLeft], 0);  // bottom-left is blue
    EXPECT_EQ(pixels[bottomLeft + 2], 255);
}

TEST_F(WindowTest, ReadsTheWindowEvenWithAnotherFramebufferBound) {
    // The window is cleared to green and the other framebuffer to red, so the colour that comes
    // back tells which of them was read.
    glClearColor(0.f, 1.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 320, 180);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixels = window->ReadPixels();
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    // ReadPixels has to put the caller's framebuffer back; otherwise the caller's next read would
    // silently come from the window.
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

TEST_F(WindowTest, ARequestedScreenshotIsWrittenAtTheSwap) {
    const auto path = std::filesystem::temp_directory_path() / "nextbots-window-test.png";
    // A file left by an earlier run would fail the check made before the swap.
    std::filesystem::remove(path);
    // The request just notes the path; the file is written in SwapBuffers, when the frame has been
    // drawn.
    window->RequestScreenshot(path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    window->SwapBuffers();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST_F(WindowTest, FingersBecomePointersInPixelsWithSmallIds) {
    // Takes out what opening the window has queued, so that it does not mix with the events pushed
    // below.
    window->PollEvents();
    // SDL's finger ids can be large numbers, so the window maps them to small ones: these two
    // become 0 and 1. The positions become pixels: 0.5 x 320 = 160 and 0.25 x 180 = 45.
    Push(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 9042, 0.75f, 0.5f));
    window->PollEvents();
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[0].id, 0);
    EXPECT_EQ(Input::Pointers()[0].position, Vec2(160.f, 45.f));
    EXPECT_EQ(Input::Pointers()[1].id, 1);

    Push(Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 5555, 0.1f, 0.1f));
    window->PollEvents();
    // Id 0 now has a release and a new press waiting. The first frame shows the release, the
    // second the new touch at 0.1 x 320 = 32 and 0.1 x 180 = 18.
    Input::BeginFrame();
    Input::BeginFrame();
    // The lifted finger's id is free again for the next touch.
    ASSERT_NE(Input::FindPointer(0), nullptr);
    EXPECT_EQ(Input::FindPointer(0)->position, Vec2(32.f, 18.f));
}

TEST_F(WindowTest, TheMouseIsOnePointerWhileAButtonIsHeld) {
    window->PollEvents();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 200;
    down.button.y = 100;
    Push(down);
    // A second button at the same spot while the first is down: it sets off its own action but
    // adds no second pointer.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    window->PollEvents();
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, Input::kMousePointerId);
    EXPECT_TRUE(Input::GetButton("Attack"));
    EXPECT_TRUE(Input::GetButton("Aim"));
}

TEST_F(WindowTest, QuitAndFocusChangesComeBackInOrder) {
    // Opening may have queued focus events, which would stand in front of the expected ones in the
    // list returned below.
    window->PollEvents();
    Push(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    // Minimising and restoring come back as Pause and Resume, apart from the focus change.
    Push(Focus(SDL_WINDOWEVENT_MINIMIZED));
    Push(Focus(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(window->PollEvents(), (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Pause,
                                                           AppEvent::Resume, AppEvent::Quit}));
}

// Stands outside the fixture, whose SetUp would choose the offscreen driver and open a window
// first.
TEST(WindowOpen, FailsWithNullWhenNoVideoDriverWorks) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(Window::Open("test"), nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
