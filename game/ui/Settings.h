#pragma once
// Applies the saved sound and vibration switches, the frame cap and the quality preset; opens the
// settings window, also from the "Back" key (Esc, the phone's back button). Back closes the
// topmost of the settings, quests, wheel, store, rating, profile, HUD layout, sandbox and rate-us
// windows first (each as its own Back says), and opens the settings only when none of them is
// open.
#include "engine/core/Singleton.h"

class Settings : public engine::Singleton<Settings> {
public:
    // Global volume 1 with sounds on, 0 off, the nextbots' loops at their own volume; the
    // haptics switch follows the vibration setting; a cap of 30 frames per second is the
    // screen's battery mode; the renderer gets the preset.
    void UpdateSettings();
    // The settings buttons' action.
    void Show();

protected:
    void Awake() override { UpdateSettings(); }
    // Each frame: "Back" pressed this frame closes the topmost open window or opens the settings.
    void Update() override;
};
