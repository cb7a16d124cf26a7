#pragma once
// A hidden SDL window with an OpenGL context for tests and benchmarks. Without a display it
// asks SDL for its offscreen (EGL) driver.
#include <memory>
#include <string>

#include <SDL2/SDL.h>

namespace engine {

class OffscreenContext {
public:
    enum class Api { Core33, Es30 };

    // Null, with the reason in `why`, when no context can be made.
    static std::unique_ptr<OffscreenContext> Open(int width, int height, Api api, std::string& why);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    OffscreenContext(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace engine
