#pragma once
// The in-match screen: the ten-second start countdown, the round clock that referees the
// round, and the side counters, built from the layout "UI/GameWindow" with the settings
// button beside the HUD. Its object stays active for the whole process (its tasks live on
// it); Show and Hide only show and hide the HUD root. It runs the level's round phase and
// redraws the counters when a participant reports a death, respawn or rescue.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowCore.h"

class Map;

class GameWindow : public WindowCore {
public:
    // The game window the interface holds; null before it is built.
    static GameWindow* Find();

    // Starts the countdown, unless the round clock is already showing.
    void StartGame();
    // Stops the countdown, the clock and every other task of the window; hides both clocks.
    void HideAllTimers();
    // Recounts the living participants of each side into the side counters.
    void DrawDeathmathScore();
    void ShowPlayerHUD(bool active);
    // The countdown is showing: nextbots hold still.
    bool StartTimerActive() const { return _startTimerPanel && _startTimerPanel->ActiveSelf(); }
    // The round clock is showing: humans can be hurt.
    bool RoundTimerActive() const { return _roundTimerPanel && _roundTimerPanel->ActiveSelf(); }

    void Show() override { ShowPlayerHUD(true); }
    void Hide() override { ShowPlayerHUD(false); }

    const std::string& StartTimerText() const { return _startTimerLabel->GetText(); }
    const std::string& StartDescText() const { return _startDescLabel->GetText(); }
    const std::string& RoundTimerText() const { return _roundTimer->GetText(); }
    const std::string& HumansCounterText() const { return _deathmathHumansLabel->GetText(); }
    const std::string& NextbotsCounterText() const { return _deathmathNextbotsLabel->GetText(); }

protected:
    // Finds the HUD's parts in the layout; both clocks start hidden there.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task StartTimer();
    engine::Task RoundTimer();
    engine::Task EndRound();
    void PulseClock();
    bool RoundIsOver() const;

    engine::Ref<engine::GameObject> _hudRoot;
    engine::Ref<engine::GameObject> _roundTimerPanel;
    engine::Ref<engine::GameObject> _startTimerPanel;
    engine::Ref<engine::Text> _roundTimer;
    engine::Ref<engine::Text> _startTimerLabel;
    engine::Ref<engine::Text> _startDescLabel;
    engine::Ref<engine::Text> _deathmathHumansLabel;
    engine::Ref<engine::Text> _deathmathNextbotsLabel;
    engine::TaskHandle _roundTimerWorker;
    engine::TaskHandle _startTimerWorker;
    float progress = 0.f;
    engine::Ref<Map> _map;
    std::array<int, 3> _subscriptions{};
};
