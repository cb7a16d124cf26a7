#pragma once
// The system's text entry for a field: on phones the on-screen keyboard, told the field's
// rectangle so it does not cover it (SDL_SetTextInputRect, SDL_StartTextInput). Desktop
// systems type into the window all the time, so closing stops text input only where the
// platform has a screen keyboard. The rectangle asked for is kept for tests and the console.
#include <optional>

namespace engine {

struct KeyboardRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const KeyboardRect&) const = default;
};

class ScreenKeyboard {
public:
    // Text input for the field at `rect` (screen pixels, origin top-left).
    static void Open(KeyboardRect rect);
    static void Close();
    // The field's rectangle while text input is open.
    static std::optional<KeyboardRect> OpenFor() { return openFor_; }

private:
    static inline std::optional<KeyboardRect> openFor_;
};

}  // namespace engine
