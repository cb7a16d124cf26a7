#pragma once
// Edits the sound and vibration switches, the camera sensitivity, the nextbots' volume, the
// chaser arrows, the frame cap (30 frames a second saves battery) and the quality preset
// (Low, Medium, High). The controls show the
// saved values each time the window opens; edits apply only when it hides. Built from the
// layout "UI/SettingsWindow": a new setting is a row there and its control read here.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/WindowCore.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

class SettingsWindow : public WindowCore {
public:
    // The privacy policy page the privacy button opens.
    static constexpr std::string_view kPrivacyPolicyAddress =
        "https://nextbots-game.example/privacy";
    // The page the privacy notice links to as well: its setting, ours when unset; empty (and
    // logged) when the setting is not an https page.
    static std::string PrivacyAddress();

    // Shows the window, then sets the controls from the saved values (dropping unsaved edits).
    void Show() override;
    // Hides an open window, then saves; hiding a closed one keeps the saved values.
    void Hide() override;
    // The controls into the saved values, then applied through Settings.
    void Save();
    // The privacy policy in the system browser; only an https address is opened.
    void OpenPrivacy();
    // Leaves the match for the lobby and the main menu, then hides (and so saves).
    void GoToMenu();

protected:
    // Finds the controls and binds the buttons of the layout.
    void Awake() override;

private:
    engine::Ref<engine::Toggle> _sounds;
    engine::Ref<engine::Toggle> _vibro;
    engine::Ref<engine::Slider> _cameraSensitivity;
    engine::Ref<engine::Slider> _nextbotsVolume;
    engine::Ref<engine::Toggle> _chaserIndicator;
    engine::Ref<engine::Toggle> _battery;
    engine::Ref<engine::Slider> _quality;
};
