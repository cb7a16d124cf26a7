/*
 * Sets up SDL and the OpenGL context, turns SDL's event queue into calls on Input, updates of
 * Screen and a list of application events, and presents frames. Open takes the steps whose failure
 * means no window, so the constructor starts from finished handles. The drawable size lives in
 * Screen: pointer positions, pixel reads and screenshots all use it, and UpdateSize has to refresh
 * it after a change. A screenshot request is only remembered until SwapBuffers, where the back
 * buffer still holds the frame.
 */
#include "engine/platform/Window.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DriverPreload.h"
#include "engine/platform/GL.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/StartupStages.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL applies these to windows and contexts created later, so they must be set before
// SDL_CreateWindow; the depth and stencil sizes take part in choosing the window's pixel format.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void SetHints() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, Screen::OrientationHint().c_str());
    // Fingers and the mouse are separate pointers: neither may pose as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    SetHints();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error("Window: cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    // Vibration is optional: a device without it still plays.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) Log::Info("Window: no haptics: ", SDL_GetError());
    RequestContext();
    StartupStages::Mark("SDL video");
    // Creating the window loads the GL driver, which the preload has ready or nearly.
    DriverPreload::Finish();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    // A failed window leaves the context null as well, so the one test below covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Logged before the cleanup, whose own SDL calls could replace the error text.
        Log::Error("Window: cannot open a ", width, "x", height,
                   " window with OpenGL 3.3 core: ", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        // SDL counts the starts of each subsystem, so this balances the two calls above. Quitting
        // haptics that never started does nothing.
        SDL_QuitSubSystem(kSubsystems | SDL_INIT_HAPTIC);
        return nullptr;
    }
    StartupStages::Mark("window");
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    // The swap interval and the glGetString calls below act on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    // Puts the real drawable size into Screen before the log line prints it and before the first
    // frame uses it; the size asked for may differ.
    UpdateSize();
    Log::Info("Window: ", Screen::Width(), "x", Screen::Height(), ", ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), vsync_ ? ", vsync" : "");
}

Window::~Window() {
    // Haptics is closed while SDL's haptic subsystem still runs, and the context goes before the
    // window it was made for.
    Haptics::Close();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems | SDL_INIT_HAPTIC);
}

std::vector<AppEvent> Window::PollEvents() {
    std::vector<AppEvent> events;
    // A capture or release asked for since the last poll takes effect before the queue is drained.
    ApplyCursorCapture();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Dispatch(event, events);
    }
    return events;
}

void Window::Dispatch(const SDL_Event& event, std::vector<AppEvent>& events) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.push_back(AppEvent::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.push_back(AppEvent::Pause);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.push_back(AppEvent::Resume);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, events);
            break;
        case SDL_KEYDOWN:
            Input::KeyDown(event.key.keysym.sym, event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            Input::KeyUp(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            Input::AddText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& events) {
    switch (event.event) {
        // SDL sends this event for size changes made by the program too, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back(AppEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.push_back(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            events.push_back(AppEvent::Pause);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximized window returns to normal size. Only one
            // that follows a minimize sends Resume, so it pairs with the Pause above.
            if (std::exchange(minimized_, false)) events.push_back(AppEvent::Resume);
            break;
        default:
            break;
    }
}

void Window::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    // Drops mouse events that SDL makes up from touches; the finger events already report those.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    Input::MouseButton(event.button, down);
    // The mouse is one pointer, held while any of its buttons is.
    const Uint32 before = mouseButtons_;
    // The mask is updated even while the mouse is captured, so the buttons held are still known
    // when the capture ends.
    if (down)
        mouseButtons_ |= SDL_BUTTON(event.button);
    else
        mouseButtons_ &= ~SDL_BUTTON(event.button);
    const Vec2 at = ToPixels(event.x, event.y);
    // A captured mouse only looks and presses actions: it points at nothing on screen.
    if (Screen::CursorCaptured()) return;
    // Only the first press and the last release reach the pointer. Left down, right down, left up,
    // right up gives the masks 1, 5, 4, 0: one PointerDown at the start and one PointerUp at the
    // end.
    if (before == 0 && mouseButtons_ != 0) Input::PointerDown(Input::kMousePointerId, at);
    if (before != 0 && mouseButtons_ == 0) Input::PointerUp(Input::kMousePointerId, at);
}

void Window::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // The scaling has no offset, so ToPixels serves for distances as well as positions.
    Input::MouseMotion(ToPixels(event.xrel, event.yrel));
    // With no button held the pointer is not down, so hovering sends no PointerMove.
    if (mouseButtons_ != 0 && !Screen::CursorCaptured())
        Input::PointerMove(Input::kMousePointerId, ToPixels(event.x, event.y));
}

void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
    // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is pixel
    // 640.
    const Vec2 at(event.x * static_cast<float>(Screen::Width()),
                  event.y * static_cast<float>(Screen::Height()));
    const int id = PointerIdOf(event.fingerId);
    if (event.type == SDL_FINGERDOWN)
        Input::PointerDown(id, at);
    else if (event.type == SDL_FINGERMOTION)
        Input::PointerMove(id, at);
    else {
        Input::PointerUp(id, at);
        // Frees the id once the release has been reported under it; without this, ids would climb
        // with every touch.
        fingers_.erase(event.fingerId);
    }
}

int Window::PointerIdOf(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Touches get the smallest free id, as games expect the first finger to be 0.
    int id = 0;
    // With fingers on 0, 1 and 2, lifting the second frees 1: the next touch gets 1, while the
    // others keep 0 and 2.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace(finger, id);
    return id;
}

// Mouse events come in window units, which can be larger than pixels on high-DPI screens. In a
// window 1280 wide with a drawable of 2560, x = 640 becomes 1280. The size is asked for on each
// call, and the max keeps a zero size from dividing by zero.
Vec2 Window::ToPixels(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float sx =
        static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, windowWidth));
    const float sy =
        static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, windowHeight));
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::UpdateSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    Screen::SetSize(width, height);
    float dpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // If the display or its density is unknown, Screen keeps the density it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) {
        // The density of the drawable, which is larger than the window's on high-DPI screens.
        int windowWidth = 0;
        SDL_GetWindowSize(window_, &windowWidth, nullptr);
        // A display of 110 dpi with 2560 drawable pixels across a window 1280 wide gives 220.
        Screen::SetDpi(dpi * static_cast<float>(width) /
                       static_cast<float>(std::max(1, windowWidth)));
    }
}

void Window::ApplyCursorCapture() {
    const bool captured = Screen::CursorCaptured();
    // Compares with SDL's own state rather than a stored copy, so a failed change is tried again,
    // and logged again, on the next poll.
    if (captured == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        Log::Warning("Window: cannot capture the mouse: ", SDL_GetError());
}

void Window::ToggleFullscreen() {
    const Uint32 mode = Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0)
        Log::Error("Window: cannot change fullscreen: ", SDL_GetError());
    // Reads the new size now instead of waiting for the size event in a later poll.
    UpdateSize();
}

bool Window::Fullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so this is true for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // A failed display lookup gives a negative index, which SDL rejects, so that case also returns
    // 0.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Call this before the swap: afterwards the contents of the back buffer are undefined.
std::vector<std::uint8_t> Window::ReadPixels() const {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Read the window's own back buffer whatever a system left bound, and leave it as found.
    GLint boundFramebuffer = 0;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL's first row is the bottom one. At a height of 720, row 0 of the result comes from row
    // 719 and row 719 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUp.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
            row, topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    // The window is opaque whatever the frame left in its alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

void Window::RequestScreenshot(std::string path) {
    // A second request before the swap replaces the first; an empty path cancels it.
    screenshotPath_ = std::move(path);
}

void Window::SwapBuffers() {
    if (!screenshotPath_.empty()) {
        if (Screenshot::WritePng(screenshotPath_, Screen::Width(), Screen::Height(), ReadPixels()))
            Log::Info("Window: screenshot ", screenshotPath_);
        // Cleared after a failed write too, so a request is tried once and not on every frame.
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
