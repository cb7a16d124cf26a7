/*
 * Runs the spectating view after a death: Show resets the widgets, turns on the level's spectating
 * camera and starts Delay, which drains the timer image and then swaps the respawn button for the
 * two choices. Both choices are passed on to RespawnWindow, after which this window hides itself.
 * Hide also stops the countdown.
 */
#include "game/ui/match/SpectatingWindow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/ScreenEffects.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/RespawnWindow.h"

void SpectatingWindow::Awake() {
    _respawnAdTimer = Part<engine::Image>("RespawnAdTimer");
    _respawnAdButton = Part<engine::Button>("RespawnAdButton");
    _startNewRoundButton = Part<engine::Button>("StartNewRoundButton");
    _menuButton = Part<engine::Button>("SpectatingMenuButton");
    if (_startNewRoundButton)
        _startNewRoundButton->OnClick().AddListener([this] { RestartRound(); });
    if (_menuButton) _menuButton->OnClick().AddListener([this] { GoToMenu(); });
}

void SpectatingWindow::Show() {
    if (const RespawnWindow* roundEnd = RespawnWindow::Find(); roundEnd && roundEnd->Opened())
        return;
    // Puts back the state before the countdown, since an earlier Delay leaves the respawn button
    // off and both choices on.
    _respawnAdButton->GetGameObject().SetActive(true);
    _respawnAdTimer->SetFillAmount(1.f);
    _startNewRoundButton->GetGameObject().SetActive(false);
    _menuButton->GetGameObject().SetActive(false);
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    if (Level* level = LoadedLevel()) level->ShowSpectatingCamera(true);
    // The map is watched in its own colours, not through the death's red.
    if (ScreenEffects* effects = ScreenEffects::Instance())
        effects->ShowWeaponEffect(ScreenEffects::Effects::Normal, 0.f);
    // A dead user has no controls to show under the spectating view.
    if (GameWindow* game = GameWindow::Find()) game->ShowPlayerHUD(false);
    StartTask(Delay(), "Delay");
}

void SpectatingWindow::Hide() {
    // Ends a countdown still running, which would otherwise go on to switch the choices on in a
    // hidden window.
    StopAllTasks();
    WindowCore::Hide();
}

// Read from the button itself: Show switches it off and the end of Delay switches it on, so no
// separate flag has to be kept in step.
bool SpectatingWindow::ChoicesShown() const {
    return _startNewRoundButton->GetGameObject().ActiveSelf();
}

engine::Task SpectatingWindow::Delay() {
    float left = kChoiceDelay;
    while (left > 0.f) {
        co_await engine::NextFrame();
        left -= engine::Time::DeltaTime();
        // With 2 seconds left the image is filled to 2 / 5 = 0.4. The last frame usually
        // overshoots below zero, and the max holds the fill at 0.
        _respawnAdTimer->SetFillAmount(std::max(left, 0.f) / kChoiceDelay);
    }
    _respawnAdButton->GetGameObject().SetActive(false);
    _menuButton->GetGameObject().SetActive(true);
    _startNewRoundButton->GetGameObject().SetActive(true);
}

void SpectatingWindow::RestartRound() {
    if (RespawnWindow* roundEnd = RespawnWindow::Find()) roundEnd->ForceRestartRound();
    Hide();
}

void SpectatingWindow::GoToMenu() {
    if (RespawnWindow* roundEnd = RespawnWindow::Find()) roundEnd->Menu();
    Hide();
}
