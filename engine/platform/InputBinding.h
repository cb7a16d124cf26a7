#pragma once
// The desktop bindings: which key or mouse button drives which action or axis. The one
// place to change a control; touch reaches the same actions through on-screen widgets.
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>

#include <string_view>

namespace engine {

struct InputBinding {
    enum class Device { Key, MouseButton };
    Device device;
    int code;                 // SDL_Keycode or SDL_BUTTON_*
    std::string_view target;  // an action, or an axis when `direction` is not zero
    float direction = 0.f;    // an axis key's sign
};

inline constexpr InputBinding kInputBindings[] = {
    {InputBinding::Device::Key, SDLK_w, "Vertical", 1.f},
    {InputBinding::Device::Key, SDLK_UP, "Vertical", 1.f},
    {InputBinding::Device::Key, SDLK_s, "Vertical", -1.f},
    {InputBinding::Device::Key, SDLK_DOWN, "Vertical", -1.f},
    {InputBinding::Device::Key, SDLK_d, "Horizontal", 1.f},
    {InputBinding::Device::Key, SDLK_RIGHT, "Horizontal", 1.f},
    {InputBinding::Device::Key, SDLK_a, "Horizontal", -1.f},
    {InputBinding::Device::Key, SDLK_LEFT, "Horizontal", -1.f},
    {InputBinding::Device::Key, SDLK_LSHIFT, "Run"},
    {InputBinding::Device::Key, SDLK_RSHIFT, "Run"},
    {InputBinding::Device::Key, SDLK_SPACE, "Jump"},
    {InputBinding::Device::MouseButton, SDL_BUTTON_LEFT, "Attack"},
    {InputBinding::Device::MouseButton, SDL_BUTTON_RIGHT, "Aim"},
    {InputBinding::Device::Key, SDLK_c, "Camera"},
    {InputBinding::Device::Key, SDLK_e, "Car"},
    {InputBinding::Device::Key, SDLK_ESCAPE, "Back"},
    {InputBinding::Device::Key, SDLK_AC_BACK, "Back"},  // the phone's back button
    {InputBinding::Device::Key, SDLK_BACKQUOTE, "Console"},
    {InputBinding::Device::Key, SDLK_F1, "Debug"},
    {InputBinding::Device::Key, SDLK_F11, "Fullscreen"},
};

}  // namespace engine
