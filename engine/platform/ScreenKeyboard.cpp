#include "engine/platform/ScreenKeyboard.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Headless runs and tests have no video system to ask.
bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void ScreenKeyboard::Open(KeyboardRect rect) {
    openFor_ = rect;
    if (!HasVideo()) return;
    SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void ScreenKeyboard::Close() {
    if (!openFor_) return;
    openFor_.reset();
    // Without a screen keyboard, text input stays on for the console and other fields.
    if (HasVideo() && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
}

}  // namespace engine
