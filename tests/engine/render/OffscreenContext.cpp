/*
 * Starts SDL's video subsystem, then a hidden window, then an OpenGL context, and hands window and
 * context to one owner whose destructor releases everything in reverse order. A step that fails
 * stores SDL's message in `why`, undoes the steps before it and returns null. The message is read
 * before the cleanup, since further SDL calls may replace it.
 */
#include "OffscreenContext.h"

#include <cstdlib>

namespace engine {

std::unique_ptr<OffscreenContext> OffscreenContext::Open(int width, int height, Api api,
                                                         std::string& why) {
    // SDL picks its driver when video starts, so this comes first; the final 0 keeps a driver
    // already set in the environment.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    const bool es = api == Api::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    // Asks for ES 3.0 or core 3.3. SDL reads these attributes while creating the window and
    // context, so set them before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // as the game's window has
    SDL_Window* window =
        SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        why = std::string("no OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(window, context));
}

OffscreenContext::~OffscreenContext() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
