/*
 * Shows the result of a level, passed or lost, and closes it again at its button. Both windows set
 * the round-end status, play a haptic pulse and come to the front of their siblings. The
 * passed-level window appears through a delayed task, and its _opened flag links the two: Hide
 * clears it, and the task then leaves the window hidden.
 */
#include "game/ui/match/CompleteWindow.h"

#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/match/GameStatus.h"
#include "game/ui/Interface.h"
#include "game/ui/menu/MoneyHolder.h"

using engine::Haptics;

namespace {

// Run by the interface, which stays active while the window is hidden.
engine::Task ShowAfterASecond(engine::Ref<CompleteWindow> window) {
    co_await engine::WaitSeconds(1.f);
    // The base Show is named outright, because the override would start the one-second wait again.
    if (window && window->Opened()) window->WindowCore::Show();
}

}  // namespace

void CompleteWindow::Awake() {
    if (engine::GameObject* money = PartObject("CompleteMoney"))
        money->AddComponent<OneTimeMoneyHolder>();
    if (auto* next = Part<engine::Button>("CompleteNextButton"))
        next->OnClick().AddListener([this] { Next(); });
}

void CompleteWindow::Show() {
    SetGameStatus(StatusOfGame::RoundEnd);
    Haptics::Play(Haptics::Pulse::Success);
    _opened = true;
    GetGameObject().SetAsLastSibling();
    if (Interface* ui = Interface::Instance())
        ui->StartTask(ShowAfterASecond(this), "ShowComplete");
    else
        WindowCore::Show();
}

void CompleteWindow::Hide() {
    _opened = false;
    WindowCore::Hide();
}

void CompleteWindow::Next() {
    // The campaign's maps are the levels played in turn.
    Saves::Location() += 1;
    // With five maps, location 4 moves to 5 and wraps to 0. An empty order also ends at 0.
    if (Saves::Location() >= static_cast<int>(Configuration::MapsOrder().size()))
        Saves::Location() = 0;
    Haptics::Play(Haptics::Pulse::Light);
    Hide();
}

void FailWindow::Awake() {
    if (auto* restart = Part<engine::Button>("FailRestartButton"))
        restart->OnClick().AddListener([this] { Restart(); });
}

void FailWindow::Show() {
    _opened = true;
    SetGameStatus(StatusOfGame::RoundEnd);
    Haptics::Play(Haptics::Pulse::Failure);
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
}

void FailWindow::Hide() {
    WindowCore::Hide();
    _opened = false;
}

void FailWindow::Restart() {
    Haptics::Play(Haptics::Pulse::Light);
    Hide();
}
