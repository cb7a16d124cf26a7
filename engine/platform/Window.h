#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context, landscape, resizable,
// fullscreen on request. Only the windowed build makes one; headless runs never touch SDL
// video. Everything here runs on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Screen.h"

namespace engine {

class Window {
public:
    // Opens the window with its context current and vsync on where the driver allows;
    // logs why and returns null when it cannot.
    static std::unique_ptr<Window> Open(const std::string& title, int width = Screen::kDefaultWidth,
                                        int height = Screen::kDefaultHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue: input goes to Input, the size to Screen; returns the
    // application events in the order they came.
    std::vector<AppEvent> PollEvents();
    // Writes a requested screenshot from the finished frame, then presents it.
    void SwapBuffers();

    // Drawable size in pixels.
    int Width() const { return Screen::Width(); }
    int Height() const { return Screen::Height(); }
    void ToggleFullscreen();
    bool Fullscreen() const;
    // Whether presenting waits for the display (the loop then needs no limiter at its rate).
    bool Vsync() const { return vsync_; }
    // Display refresh rate in Hz, 0 when the system does not say.
    int RefreshRate() const;

    // The frame drawn so far as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    // Saves the next finished frame to a PNG at `path`, just before it is presented.
    void RequestScreenshot(std::string path);

private:
    Window(SDL_Window* window, SDL_GLContext context);
    void Dispatch(const SDL_Event& event, std::vector<AppEvent>& events);
    void HandleWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& events);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    Vec2 ToPixels(int x, int y) const;
    int PointerIdOf(SDL_FingerID finger);
    void UpdateSize();
    // Follows Screen::CursorCaptured with SDL's relative mouse mode.
    void ApplyCursorCapture();

    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_ = false;
    bool minimized_ = false;
    Uint32 mouseButtons_ = 0;  // SDL_BUTTON masks of the buttons held
    std::string screenshotPath_;
    std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
