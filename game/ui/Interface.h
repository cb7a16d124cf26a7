#pragma once
// Holds every window; the coarse game status it names lives with the map owner. At creation it
// fixes 60 frames per second and landscape-only rotation, builds every window from its
// layout under its object (the one list of windows is in Interface.cpp) and the
// sound-effects service. On its first frame it prepares the day's quests and hands the quest
// event to the quests window.
#include "engine/core/Singleton.h"
#include "game/match/GameStatus.h"
#include "game/ui/WindowCore.h"

class Interface : public engine::Singleton<Interface> {
public:
    using StatusOfGame = ::StatusOfGame;

    // One reference per window; a slot stays empty until its window is built.
    struct WindowsPreset {
        engine::Ref<WindowCore> Complete;
        engine::Ref<WindowCore> Fail;
        engine::Ref<WindowCore> Menu;
        engine::Ref<WindowCore> Loading;
        engine::Ref<WindowCore> Leaderboard;
        engine::Ref<WindowCore> Game;
        engine::Ref<WindowCore> Respawn;
        engine::Ref<WindowCore> Scoreboard;
        engine::Ref<WindowCore> Settings;
        engine::Ref<WindowCore> Store;
        engine::Ref<WindowCore> Roulette;
        engine::Ref<WindowCore> Quests;
        engine::Ref<WindowCore> Spectating;
        engine::Ref<WindowCore> RateUs;
        engine::Ref<WindowCore> Sandbox;
        engine::Ref<WindowCore> Rating;
        engine::Ref<WindowCore> HudLayout;
    };

    WindowsPreset Windows() const { return _windows; }
    WindowsPreset& EditWindows() { return _windows; }

protected:
    void Awake() override;
    // The first frame: the rating's rivals gain score (not on the first launch), then the
    // day's quests, and their handler on the quest event.
    void Start() override;

private:
    WindowsPreset _windows;
};
