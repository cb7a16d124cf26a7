/*
 * Plays pulses on a single device kept in a function-local static. Play checks the player's
 * switch, OpenDevice opens the device when first needed, and StrengthOf picks amount and duration.
 * Close resets the pointer, so a later Play can open the device again.
 */
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

SDL_Haptic*& Device() {
    static SDL_Haptic* device = nullptr;
    return device;
}

// Opens the first device on first use; asks again later only if the subsystem comes up.
SDL_Haptic* OpenDevice() {
    if (Device() || SDL_WasInit(SDL_INIT_HAPTIC) == 0 || SDL_NumHaptics() < 1) return Device();
    Device() = SDL_HapticOpen(0);
    // A device that cannot rumble is closed at once, so a non-null pointer means one that is ready
    // for SDL_HapticRumblePlay.
    if (Device() && SDL_HapticRumbleInit(Device()) != 0) {
        SDL_HapticClose(Device());
        Device() = nullptr;
    }
    return Device();
}

struct Strength {
    float amount;
    Uint32 milliseconds;
};

Strength StrengthOf(Haptics::Pulse pulse) {
    switch (pulse) {
        case Haptics::Pulse::Success:
            return {0.6f, 60};
        case Haptics::Pulse::Failure:
            return {1.f, 120};
        default:
            return {0.3f, 20};
    }
}

}  // namespace

void Haptics::Play(Pulse pulse) {
    if (!enabled_) return;
    SDL_Haptic* device = OpenDevice();
    if (!device) return;
    const Strength s = StrengthOf(pulse);
    SDL_HapticRumblePlay(device, s.amount, s.milliseconds);
}

void Haptics::Close() {
    if (Device()) SDL_HapticClose(Device());
    Device() = nullptr;
}

}  // namespace engine
