/*
 * Carries the settings from the saved values into the controls and back. Show fills the controls,
 * edits stay in them while the window is open, and Hide calls Save, which writes them out and has
 * Settings apply them. GoToMenu ends through Hide as well, so leaving a match also keeps the
 * edits. A control the layout lacks is skipped both ways, leaving its saved value as it was.
 */
#include "game/ui/menu/SettingsWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/GraphicsSettings.h"
#include "game/data/Saves.h"
#include "game/services/GDPR.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/Settings.h"

void SettingsWindow::Awake() {
    _sounds = Part<engine::Toggle>("SoundsToggle");
    _vibro = Part<engine::Toggle>("VibroToggle");
    _cameraSensitivity = Part<engine::Slider>("CameraSensitivitySlider");
    _nextbotsVolume = Part<engine::Slider>("NextbotsVolumeSlider");
    _chaserIndicator = Part<engine::Toggle>("ChaserIndicatorToggle");
    _battery = Part<engine::Toggle>("BatteryToggle");
    _quality = Part<engine::Slider>("QualitySlider");
    const std::pair<const char*, void (SettingsWindow::*)()> actions[] = {
        {"CloseButton", &SettingsWindow::Hide},
        {"PrivacyButton", &SettingsWindow::OpenPrivacy},
        {"MenuButton", &SettingsWindow::GoToMenu},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = Part<engine::Button>(name))
            button->OnClick().AddListener([this, action] { (this->*action)(); });
    if (auto* button = Part<engine::Button>("HudLayoutButton"))
        button->OnClick().AddListener([] {
            // Looked up at the press, not at binding, so the layout editor need not exist when
            // this window wakes.
            if (const Interface* ui = Interface::Instance())
                if (WindowCore* editor = ui->Windows().HudLayout.Get()) editor->Show();
        });
}

void SettingsWindow::Show() {
    // Over every window shown before it, the match's ones included.
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    // The controls are set without notifying, so filling them does not pass for an edit by the
    // player.
    if (_sounds) _sounds->SetIsOnWithoutNotify(Saves::Sounds());
    if (_vibro) _vibro->SetIsOnWithoutNotify(Saves::Vibro());
    if (_cameraSensitivity) _cameraSensitivity->SetValueWithoutNotify(Saves::CameraSensitivity());
    if (_nextbotsVolume) _nextbotsVolume->SetValueWithoutNotify(Saves::NextbotsVolume());
    if (_chaserIndicator) _chaserIndicator->SetIsOnWithoutNotify(Saves::ChaserIndicator());
    // The toggle stands for a cap of exactly 30; any other cap shows as off and is written back as
    // 60 on saving.
    if (_battery) _battery->SetIsOnWithoutNotify(GraphicsSettings::FrameCap() == 30);
    if (_quality)
        _quality->SetValueWithoutNotify(static_cast<float>(GraphicsSettings::GetQuality()));
}

void SettingsWindow::Hide() {
    // The controls of a window never shown hold no edit: saving them would reset the settings.
    if (!Opened()) return;
    WindowCore::Hide();
    Save();
}

void SettingsWindow::Save() {
    if (_sounds) Saves::Sounds() = _sounds->IsOn();
    if (_vibro) Saves::Vibro() = _vibro->IsOn();
    if (_cameraSensitivity) Saves::CameraSensitivity() = _cameraSensitivity->Value();
    if (_nextbotsVolume) Saves::NextbotsVolume() = _nextbotsVolume->Value();
    if (_chaserIndicator) Saves::ChaserIndicator() = _chaserIndicator->IsOn();
    if (_battery) GraphicsSettings::SetFrameCap(_battery->IsOn() ? 30 : 60);
    // Adding a half before the cut rounds to the nearest preset: 1.6 becomes 2.1 and then 2, where
    // a bare cast would give 1.
    if (_quality)
        GraphicsSettings::SetQuality(
            static_cast<GraphicsSettings::Quality>(static_cast<int>(_quality->Value() + 0.5f)));
    // Comes last, so that the settings are applied with all the new values in place.
    if (Settings* settings = Settings::Instance()) settings->UpdateSettings();
}

static_assert(SettingsWindow::kPrivacyPolicyAddress.starts_with("https://"),
              "the privacy policy is only ever opened over https");

std::string SettingsWindow::PrivacyAddress() {
    std::string address =
        engine::Prefs::GetString(GDPR::kPrivacyKey, std::string(kPrivacyPolicyAddress));
    if (!address.starts_with("https://") || !engine::SystemBrowser::IsWebAddress(address)) {
        engine::Log::Error("setting ", GDPR::kPrivacyKey, " is not an https page; opened nothing");
        address.clear();
    }
    return address;
}

void SettingsWindow::OpenPrivacy() {
    if (const std::string address = PrivacyAddress(); !address.empty())
        engine::SystemBrowser::Open(address);
}

void SettingsWindow::GoToMenu() {
    std::string problem;
    // A failed leave is only logged: the match's windows and this one close all the same.
    if (!MatchFlow::LeaveMatch(problem)) engine::Log::Warning("to the menu: ", problem);
    // The match's windows close, whichever of them exist yet.
    if (Interface* ui = Interface::Instance()) {
        const auto windows = ui->Windows();
        for (const auto& window : {windows.Game, windows.Leaderboard})
            if (window) window->Hide();
    }
    Hide();
}
