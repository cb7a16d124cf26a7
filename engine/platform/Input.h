#pragma once
// What the player is pressing, as one frame sees it. Devices and scripts inject events at any
// time; BeginFrame (the InputSystem, at the start of each scene frame) makes them this
// frame's state, so every query answers the same all frame long. Each pointer and each key,
// button or action goes down or up at most once a frame: a tap shorter than a frame is
// pressed one frame and released the next, and a quick second tap waits its turn.
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    // A touch finger or the mouse (while a button is held), in pixels, origin top-left.
    struct Pointer {
        int id = 0;
        Vec2 position{0.f};
        Vec2 delta{0.f};        // moved since the previous frame
        bool pressed = false;   // went down this frame
        bool held = false;      // down now
        bool released = false;  // lifted this frame; gone next frame
    };
    static constexpr int kMousePointerId = -1;
    // Movement keys without Shift: walking, not running.
    static constexpr float kPartialDeflection = 0.5f;

    // In the order they went down.
    static const std::vector<Pointer>& Pointers();
    static const Pointer* FindPointer(int id);

    // "Horizontal" / "Vertical": the value set by SetAxis plus the movement keys, in [-1, 1].
    // "Mouse X" / "Mouse Y": mouse motion this frame in pixels, right and up positive.
    static float GetAxis(std::string_view name);
    // Holds an axis value until set again, seen at once (the on-screen joystick writes here).
    static void SetAxis(std::string_view name, float value);

    // Actions: "Jump", "Attack", "Aim", "Camera", "Car", "Back", "Console", "Debug",
    // "Fullscreen", "Run"; unknown names read false.
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    // Key went down this frame, auto-repeats included (text editing).
    static bool GetKeyDown(SDL_Keycode key);
    // UTF-8 text typed this frame.
    static const std::string& TextInput();

    // Injection, seen from the next BeginFrame on.
    static void PointerDown(int id, Vec2 position);
    static void PointerMove(int id, Vec2 position);
    static void PointerUp(int id, Vec2 position);
    // Holds or lets go of an action, as a script or an on-screen button; logs unknown names.
    static void SetButton(std::string_view action, bool held);
    static void KeyDown(SDL_Keycode key, bool repeat);
    static void KeyUp(SDL_Keycode key);
    // SDL_BUTTON_LEFT / SDL_BUTTON_RIGHT / ...
    static void MouseButton(std::uint8_t button, bool down);
    static void MouseMotion(Vec2 delta);
    static void AddText(std::string_view text);

    // Starts a frame: clears last frame's edges, applies what was injected since.
    static void BeginFrame();
    // Nothing held, nothing pending, axes zero (a new scene, a test).
    static void Reset();

private:
    struct State;
    static State& Get();
};

}  // namespace engine
