#include "game/ui/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "game/data/GraphicsSettings.h"
#include "game/data/Saves.h"
#include "game/tools/AudioGroups.h"
#include "game/ui/Interface.h"

void Settings::UpdateSettings() {
    if (auto* audio = GetScene().GetSystem<engine::AudioSystem>()) {
        audio->SetVolume(Saves::Sounds() ? 1.f : 0.f);
        audio->SetGroupVolume(AudioGroups::kNextbotLoops, Saves::NextbotsVolume());
    }
    engine::Haptics::SetEnabled(Saves::Vibro());
    engine::Screen::SetBatteryMode(GraphicsSettings::FrameCap() == 30);
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>())
        renderer->SetQuality(GraphicsSettings::RenderQualityOf(GraphicsSettings::GetQuality()));
}

void Settings::Show() {
    if (Interface* ui = Interface::Instance())
        if (auto window = ui->Windows().Settings) window->Show();
}

void Settings::Update() {
    if (!engine::Input::GetButtonDown("Back")) return;
    Interface* ui = Interface::Instance();
    auto window = ui ? ui->Windows().Settings : nullptr;
    if (!window) return;
    if (window->Opened())
        window->Hide();
    else
        window->Show();
}
