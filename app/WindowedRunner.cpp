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

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Delivers the window's events; true when one of them asks the game to quit.
bool DeliverEvents(engine::Window& window, engine::Scene& scene) {
    for (engine::AppEvent event : window.PollEvents()) {
        if (event == engine::AppEvent::Quit) return true;
        engine::AppEvents::Deliver(scene, event);
    }
    return false;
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

void WaitForNextFrame(engine::FrameLimiter& limiter, const engine::Window& window) {
    if (!NeedsLimiter(window)) return;
    const double wait = limiter.SecondsToWait(Now(), engine::Screen::TargetFrameRate());
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
}

}  // namespace

int RunWindowed(engine::Scene& scene, engine::Console& console, const RunOptions& options) {
    engine::Screen::SetBatteryMode(options.battery);
    auto window = engine::Window::Open("Nextbots");
    if (!window) return 1;
    RegisterPlatformCommands(console, scene, window.get());
    console.Enqueue(options.exec);
    engine::FrameLimiter limiter;
    long frames = 0;
    double played = 0.0;
    double last = Now();
    while (!LimitReached(options, frames, played)) {
        if (DeliverEvents(*window, scene)) break;
        console.Pump();
        if (console.QuitRequested()) break;
        const double now = Now();
        const double seconds = std::min(now - last, kMaxFrameSeconds);
        last = now;
        ClearScreen();
        scene.Frame(static_cast<float>(seconds));
        ++frames;
        played += seconds;
        if (engine::Input::GetButtonDown("Fullscreen")) window->ToggleFullscreen();
        window->SwapBuffers();
        WaitForNextFrame(limiter, *window);
    }
    engine::AppEvents::Deliver(scene, engine::AppEvent::Quit);
    // The commands must not outlive the window they point at.
    RegisterPlatformCommands(console, scene, nullptr);
    return console.Failures() > 0 ? 1 : 0;
}
