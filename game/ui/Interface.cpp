#include "game/ui/Interface.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DebugPanel.h"
#include "game/data/Saves.h"
#include "game/services/RateUsWindow.h"
#include "game/tools/Actions.h"
#include "game/tools/Sounds.h"
#include "game/ui/Theme.h"
#include "game/ui/match/ChaserIndicator.h"
#include "game/ui/match/CompleteWindow.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudLayoutWindow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/match/NameplateGuard.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/match/ScoreboardWindow.h"
#include "game/ui/match/SpectatingWindow.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/ProfileWindow.h"
#include "game/ui/menu/QuestsWindow.h"
#include "game/ui/menu/RatingWindow.h"
#include "game/ui/menu/RouletteWindow.h"
#include "game/ui/menu/SettingsWindow.h"
#include "game/ui/menu/StoreWindow.h"
#include "game/ui/sandbox/SandboxWindow.h"

namespace {

// Every window of the game: its slot, its layout, and the component that runs it. Windows
// listed later open over earlier ones.
struct WindowEntry {
    engine::Ref<WindowCore> Interface::WindowsPreset::*slot;
    const char* layout;
    WindowCore* (*attach)(engine::GameObject&);
    bool startsHidden;
};

template <class T>
WindowCore* Attach(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// The game window carries the arrows to chasers out of view over its HUD, and keeps the
// nameplates off it.
WindowCore* AttachGameWindow(engine::GameObject& object) {
    object.AddComponent<ChaserIndicator>();
    object.AddComponent<NameplateGuard>();
    return object.AddComponent<GameWindow>();
}

const WindowEntry kWindows[] = {
    {&Interface::WindowsPreset::Game, "UI/GameWindow", AttachGameWindow, false},
    // Shown by itself on the first frame, unless a map is loaded before it.
    {&Interface::WindowsPreset::Menu, "UI/MenuWindow", Attach<MenuWindow>, false},
    // No slot of its own: the menu's profile button finds it.
    {nullptr, "UI/ProfileWindow", Attach<ProfileWindow>, true},
    // The in-match list sits over the HUD and under every window that covers the match.
    {&Interface::WindowsPreset::Leaderboard, "UI/LeaderboardWindow", Attach<LeaderboardWindow>,
     true},
    {&Interface::WindowsPreset::Loading, "UI/LoadingWindow", Attach<LoadingWindow>, true},
    {&Interface::WindowsPreset::Respawn, "UI/RespawnWindow", Attach<RespawnWindow>, true},
    {&Interface::WindowsPreset::Scoreboard, "UI/ScoreboardWindow", Attach<ScoreboardWindow>, true},
    {&Interface::WindowsPreset::Complete, "UI/CompleteWindow", Attach<CompleteWindow>, true},
    {&Interface::WindowsPreset::Fail, "UI/FailWindow", Attach<FailWindow>, true},
    {&Interface::WindowsPreset::Spectating, "UI/SpectatingWindow", Attach<SpectatingWindow>, true},
    {&Interface::WindowsPreset::Store, "UI/StoreWindow", Attach<StoreWindow>, true},
    {&Interface::WindowsPreset::Rating, "UI/RatingWindow", Attach<RatingWindow>, true},
    {&Interface::WindowsPreset::Sandbox, "UI/SandboxWindow", Attach<SandboxWindow>, true},
    {&Interface::WindowsPreset::RateUs, "UI/RateUsWindow", Attach<RateUsWindow>, true},
    // Hidden as built: Hide() would save the controls' unset values.
    {&Interface::WindowsPreset::Settings, "UI/SettingsWindow", Attach<SettingsWindow>, true},
    {&Interface::WindowsPreset::HudLayout, "UI/HudLayoutWindow", Attach<HudLayoutWindow>, true},
    {&Interface::WindowsPreset::Quests, "UI/QuestsWindow", Attach<QuestsWindow>, true},
    {&Interface::WindowsPreset::Roulette, "UI/RouletteWindow", Attach<RouletteWindow>, true},
};

// A window left out (its layout did not load, or lacks a part) leaves its slot empty: the
// game goes on without it, as it does before a window is built.
void Build(Interface& ui, const WindowEntry& entry) {
    engine::GameObject* object = engine::Resources::Instantiate(entry.layout, &ui.GetGameObject());
    if (!object) return;
    WindowCore* window = entry.attach(*object);
    if (!window->Complete()) {
        engine::Log::Error("the window ", entry.layout, " is left out: its layout lacks parts");
        engine::Destroy(object);
        return;
    }
    if (entry.startsHidden) object->SetActive(false);
    if (entry.slot) ui.EditWindows().*entry.slot = window;
}

// The testers' panel in the menu's dp and palette.
void DressDebugPanel() {
    const Theme& theme = Theme::Current();
    engine::DebugPanel::Look look;
    look.unitsPerDp = theme.UnitsPerDp();
    const std::pair<engine::Vec4*, const char*> colours[] = {
        {&look.panel, "Panel"},         {&look.header, "Surface"},    {&look.button, "Primary"},
        {&look.pressed, "PrimaryDeep"}, {&look.field, "SurfaceDeep"}, {&look.track, "Track"},
        {&look.text, "Text"},
    };
    for (const auto& [colour, name] : colours)
        if (auto found = theme.Color(name)) *colour = *found;
    look.panel.a = 1.f;  // no backdrop dims what is under it
    engine::DebugPanel::SetLook(look);
}

}  // namespace

void Interface::Awake() {
    engine::Screen::SetTargetFrameRate(60);
    // Both landscape sides, turning automatically; never portrait.
    engine::Screen::SetOrientation(engine::Screen::Orientation::Landscape);
    for (const WindowEntry& entry : kWindows) Build(*this, entry);
    // The gold, over every window.
    if (engine::GameObject* money =
            engine::Resources::Instantiate("UI/MoneyHolder", &GetGameObject()))
        money->AddComponent<MoneyHolder>();
    Sounds::Create(GetGameObject());
    DressDebugPanel();
}

void Interface::Start() {
    if (!Saves::FirstLaunch()) RatingWindow::AddUsersScore();
    QuestsWindow* quests = QuestsWindow::Find();
    if (!quests) return;
    quests->PrepareQuestForDay();
    // Looked up on each action: the handler outlives no window.
    Actions::Quests::OnTaskComplete = [](QuestType type, std::any data) {
        if (QuestsWindow* window = QuestsWindow::Find()) window->OnTaskComplete(type, data);
    };
    StartTask(quests->WatchDay(), "QuestsDay");
}
