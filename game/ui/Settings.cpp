/*
 * Hands the saved preferences to the engine's audio, haptics, screen and renderer, and turns a
 * press of Back into a window action. UpdateSettings reads Saves and GraphicsSettings afresh and
 * keeps no copy, so a preference changed later needs another call. Update, through TopmostOpen,
 * and Show both reach the windows through the Interface singleton and do nothing without it.
 */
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
#include "game/ui/menu/ProfileWindow.h"

void Settings::UpdateSettings() {
    // Audio and renderer belong to the scene, so each is looked up per call and skipped when
    // absent.
    if (auto* audio = GetScene().GetSystem<engine::AudioSystem>()) {
        audio->SetVolume(Saves::Sounds() ? 1.f : 0.f);
        audio->SetGroupVolume(AudioGroups::kNextbotLoops, Saves::NextbotsVolume());
    }
    engine::Haptics::SetEnabled(Saves::Vibro());
    // Only a cap of exactly 30 turns battery mode on; another value turns it off again.
    engine::Screen::SetBatteryMode(GraphicsSettings::FrameCap() == 30);
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>())
        renderer->SetQuality(GraphicsSettings::RenderQualityOf(GraphicsSettings::GetQuality()));
}

void Settings::Show() {
    if (Interface* ui = Interface::Instance())
        if (auto window = ui->Windows().Settings) window->Show();
}

namespace {

// The open window drawn over the others among those Back closes; null when none of them is
// open.
WindowCore* TopmostOpen(const Interface::WindowsPreset& windows) {
    WindowCore* top = nullptr;
    for (WindowCore* window :
         {windows.Settings.Get(), windows.Quests.Get(), windows.Roulette.Get(), windows.Store.Get(),
          windows.Rating.Get(), windows.HudLayout.Get(), windows.Sandbox.Get(),
          windows.RateUs.Get(), static_cast<WindowCore*>(ProfileWindow::Find())}) {
        if (!window || !window->Opened()) continue;
        // With open windows at indexes 2 and 5, the one at 5 wins; on a tie the one listed earlier
        // stays.
        if (!top || window->GetGameObject().SiblingIndex() > top->GetGameObject().SiblingIndex())
            top = window;
    }
    return top;
}

}  // namespace

void Settings::Update() {
    if (!engine::Input::GetButtonDown("Back")) return;
    Interface* ui = Interface::Instance();
    if (!ui) return;
    // One press acts on one window at most, so stacked windows close one press at a time.
    if (WindowCore* top = TopmostOpen(ui->Windows()))
        top->Back();
    else if (auto window = ui->Windows().Settings)
        window->Show();
}
