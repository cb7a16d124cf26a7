#pragma once
// Short vibration pulses behind the player's vibration switch. Uses the first SDL haptic
// device once the haptic subsystem is up; with no device (or headless) a pulse does nothing.
namespace engine {

class Haptics {
public:
    enum class Pulse { Light, Success, Failure };

    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static void Play(Pulse pulse);
    // Lets go of the device (shutdown).
    static void Close();

private:
    static inline bool enabled_ = true;
};

}  // namespace engine
