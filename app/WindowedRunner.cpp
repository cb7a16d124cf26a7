#include "app/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/commands/PlatformCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/GL.h"
#include "engine/platform/Input.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StartupStages.h"
#include "engine/platform/Window.h"

namespace {

using engine::Vec3;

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

// A rectangle in units of a twelfth of the screen's height, from the centre, y up.
void FillBox(float x, float y, float width, float height, Vec3 colour) {
    const float unit = static_cast<float>(engine::Screen::Height()) / 12.f;
    const float cx = static_cast<float>(engine::Screen::Width()) * 0.5f;
    const float cy = static_cast<float>(engine::Screen::Height()) * 0.5f;
    glScissor(static_cast<GLint>(cx + x * unit), static_cast<GLint>(cy + y * unit),
              static_cast<GLsizei>(width * unit), static_cast<GLsizei>(height * unit));
    glClearColor(colour.r, colour.g, colour.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The first frame, at once: a nextbot's flat face on the menu's dark blue, drawn with
// scissored clears alone, so it needs no shader, font or texture of those still loading.
void DrawSplash(engine::Window& window) {
    ClearScreen();
    glEnable(GL_SCISSOR_TEST);
    const Vec3 face{0.93f, 0.9f, 0.82f}, dark{0.09f, 0.11f, 0.16f}, mouth{0.75f, 0.12f, 0.16f};
    FillBox(-2.f, -2.f, 4.f, 4.f, face);
    FillBox(-1.3f, 0.4f, 0.8f, 0.8f, dark);
    FillBox(0.5f, 0.4f, 0.8f, 0.8f, dark);
    FillBox(-1.2f, -1.3f, 2.4f, 0.7f, mouth);
    glDisable(GL_SCISSOR_TEST);
    window.SwapBuffers();
}

double MillisecondsSince(double start) {
    return (Now() - start) * 1000.0;
}

// A start-up milestone in the log, timed from the window's request and from the process's
// start (what the player waits through), with the CPU spent so far.
void LogStartMilestone(const char* what, double windowAsked) {
    engine::Log::Info("start: ", what, " shown ", static_cast<int>(MillisecondsSince(windowAsked)),
                      " ms after the window was asked for, ",
                      static_cast<int>(engine::ProcessClock::WallMilliseconds()),
                      " ms after the process started, ",
                      static_cast<int>(engine::ProcessClock::CpuMilliseconds()), " ms of CPU");
}

struct Loop {
    engine::Window& window;
    engine::Scene& scene;
    engine::Console& console;
    const RunOptions& options;
    engine::FrameLimiter limiter;
    long frames;
    double played;   // seconds of frames run
    double last;     // when the previous frame started
    bool paused;     // in the background or minimized: nothing runs, nothing is drawn
    double opening;  // when the window was asked for, until the first frame of the game is shown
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
    if (loop.frames == 0) engine::StartupStages::Mark("first frame");
    ++loop.frames;
    loop.played += seconds;
    if (engine::Input::GetButtonDown("Fullscreen")) loop.window.ToggleFullscreen();
    loop.window.SwapBuffers();
    if (loop.frames == 1) {
        engine::StartupStages::Mark("present");
        LogStartMilestone("the game's first frame (the lobby)", loop.opening);
        engine::Log::Info("start: stages, main thread CPU/wall ms: ",
                          engine::StartupStages::Summary());
    }
    WaitForNextFrame(loop.limiter, loop.window);
    return true;
}

}  // namespace

int RunWindowed(engine::Scene& scene, engine::Console& console, const RunOptions& options,
                const std::function<void()>& windowOpened) {
    engine::StartupStages::Mark("engine");
    const double opening = Now();
    auto window = engine::Window::Open("Nextbots");
    if (!window) return 1;
    DrawSplash(*window);
    engine::StartupStages::Mark("splash");
    LogStartMilestone("splash", opening);
    if (windowOpened) windowOpened();
    engine::StartupStages::Mark("game scene");
    // --battery forces the mode on over the player's saved frame cap.
    if (options.battery) engine::Screen::SetBatteryMode(true);
    RegisterPlatformCommands(console, scene, window.get());
    console.Enqueue(options.exec);
    Loop loop{*window, scene, console, options, {}, 0, 0.0, Now(), false, opening};
    while (RunOneFrame(loop)) {
    }
    engine::AppEvents::Deliver(scene, engine::AppEvent::Quit);
    // The commands must not outlive the window they point at.
    RegisterPlatformCommands(console, scene, nullptr);
    return console.Failures() > 0 ? 1 : 0;
}
