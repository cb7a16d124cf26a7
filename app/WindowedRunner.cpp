#include "app/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/commands/PlatformCommands.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/GL.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace {

// A long stall (a breakpoint, a dragged window) must not become one giant simulation step.
constexpr double kMaxFrameSeconds = 0.1;
constexpr Uint32 kPausedPollMilliseconds = 50;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool LimitReached(const RunOptions& options, long frames, double seconds) {
    return (options.frames && frames >= *options.frames) ||
           (options.seconds && seconds >= *options.seconds);
}

// Vsync paces the loop only when the display runs at the rate we aim for.
bool NeedsLimiter(const engine::Window& window) {
    return !window.Vsync() || window.RefreshRate() != engine::Screen::TargetFrameRate();
}

void ClearScreen() {
    glViewport(0, 0, engine::Screen::Width(), engine::Screen::Height());
    glClearColor(0.09f, 0.11f, 0.16f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

struct Loop {
    engine::Window& window;
    engine::Scene& scene;
    engine::Console& console;
    const RunOptions& options;
    engine::FrameLimiter limiter;
    long frames;
    double played;  // seconds of frames run
    double last;    // when the previous frame started
    bool paused;    // in the background or minimized: nothing runs, nothing is drawn
};

// Delivers the window's events; true when one of them asks the game to quit.
bool DeliverEvents(Loop& loop) {
    for (engine::AppEvent event : loop.window.PollEvents()) {
        if (event == engine::AppEvent::Quit) return true;
        if (event == engine::AppEvent::Pause) loop.paused = true;
        if (event == engine::AppEvent::Resume) loop.paused = false;
        engine::AppEvents::Deliver(loop.scene, event);
    }
    return false;
}

void WaitForNextFrame(engine::FrameLimiter& limiter, const engine::Window& window) {
    if (!NeedsLimiter(window)) return;
    const double wait = limiter.SecondsToWait(Now(), engine::Screen::TargetFrameRate());
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
}

// One pass of the loop: events, console, frame, present. A browser build would call it once
// per animation frame instead of looping; it blocks only to pace frames.
bool RunOneFrame(Loop& loop) {
    if (LimitReached(loop.options, loop.frames, loop.played)) return false;
    if (DeliverEvents(loop)) return false;
    if (loop.paused) {
        // Mobile systems end an app that draws in the background; the clock restarts on return.
        SDL_Delay(kPausedPollMilliseconds);
        loop.last = Now();
        return true;
    }
    loop.console.Pump();
    if (loop.console.QuitRequested()) return false;
    const double now = Now();
    const double seconds = std::min(now - loop.last, kMaxFrameSeconds);
    loop.last = now;
    ClearScreen();
    loop.scene.Frame(static_cast<float>(seconds));
    ++loop.frames;
    loop.played += seconds;
    if (engine::Input::GetButtonDown("Fullscreen")) loop.window.ToggleFullscreen();
    loop.window.SwapBuffers();
    WaitForNextFrame(loop.limiter, loop.window);
    return true;
}

}  // namespace

int RunWindowed(engine::Scene& scene, engine::Console& console, const RunOptions& options,
                const std::function<void()>& windowOpened) {
    // --battery forces the mode on; without it the player's saved setting stands.
    if (options.battery) engine::Screen::SetBatteryMode(true);
    auto window = engine::Window::Open("Nextbots");
    if (!window) return 1;
    if (windowOpened) windowOpened();
    RegisterPlatformCommands(console, scene, window.get());
    console.Enqueue(options.exec);
    Loop loop{*window, scene, console, options, {}, 0, 0.0, Now(), false};
    while (RunOneFrame(loop)) {
    }
    engine::AppEvents::Deliver(scene, engine::AppEvent::Quit);
    // The commands must not outlive the window they point at.
    RegisterPlatformCommands(console, scene, nullptr);
    return console.Failures() > 0 ? 1 : 0;
}
