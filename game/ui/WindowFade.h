#pragma once
// A window that opens fades in over 0.2 s (eased out, on unscaled time), so it arrives
// rather than blinks on; it takes touches at once.
namespace engine {
class GameObject;
}

void FadeIn(engine::GameObject& window);
