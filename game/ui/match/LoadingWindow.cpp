/*
 * Runs the loading screen on two tasks and a per-frame update. Show resets the bar, fills in the
 * level and map, and starts Loading, which in turn starts Hints. Loading raises the bar's target
 * in random steps, Update moves the drawn fill after it, and the drawn fill decides when Loading
 * goes on. When the player list is ready, HandOver hides the window, which stops the tasks, and
 * starts the round.
 */
#include "game/ui/match/LoadingWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/tools/Assets.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"

LoadingWindow* LoadingWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<LoadingWindow*>(ui->Windows().Loading.Get()) : nullptr;
}

// The redraw loop needs two or more hints: with one hint and `last` at 0 it could never end, so
// that case returns early. A `last` of -1 matches no index and leaves the first draw free.
int LoadingWindow::NextHint(int count, int last) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    int next = last;
    while (next == last) next = engine::Random::Range(0, count);
    return next;
}

// Lands exactly on the target once within one step, so the fill cannot overshoot. From 0.25 toward
// 0.75, a call with 0.25 seconds gives 0.5 and the next gives 0.75; negative time counts as zero.
float LoadingWindow::StepToward(float fill, float target, float seconds) {
    const float step = std::max(seconds, 0.f);
    if (std::abs(target - fill) <= step) return target;
    return fill + (target > fill ? step : -step);
}

void LoadingWindow::Awake() {
    _progressValue = Part<engine::Image>("ProgressValue");
    _background = Part<engine::Image>("Background");
    _pictureFrame = PartObject("PictureFrame");
    _titleLabel = Part<engine::Text>("TitleLabel");
    _infoLabel = Part<engine::Text>("InfoLabel");
    _mapLabel = Part<engine::Text>("MapLabel");
    if (const Configuration* config = Configuration::Data()) _randomWords = config->LoadingHints();
}

void LoadingWindow::Show() {
    _targetProgress = 0.f;
    _progressValue->SetFillAmount(0.f);
    if (const Configuration* config = Configuration::Data()) {
        const auto info = config->GetMapInfo(MenuWindow::SelectedMap);
        // Without its picture the map's name stands on the plain background.
        const auto picture = Assets::Picture(info.Preview);
        if (picture) _background->SetSprite({picture});
        _pictureFrame->SetActive(picture != nullptr);
        _mapLabel->SetText(info.Name);
    }
    _titleLabel->SetText("Level " + std::to_string(Saves::Level() + 1));
    _infoLabel->SetText("");
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    StartTask(Loading(), "Loading");
}

// Hints keeps looping while there are two or more hints, and a Loading left running would still
// start the round, so both stop with the window.
void LoadingWindow::Hide() {
    StopAllTasks();
    WindowCore::Hide();
}

void LoadingWindow::Update() {
    _progressValue->SetFillAmount(
        StepToward(_progressValue->FillAmount(), _targetProgress, engine::Time::DeltaTime()));
}

engine::Task LoadingWindow::Loading() {
    LeaderboardWindow* board = LeaderboardWindow::Find();
    if (board) {
        board->Show();
        // Cleared before the load begins, or a flag left from an earlier match would let the wait
        // below pass at once.
        board->PlayersLoaded = false;
        board->LoadPlayers(false);
    }
    StartTask(Hints(), "Hints");
    // Tests the drawn fill, not the target: a raise just made shows during the next wait, so the
    // loop ends after the bar has visibly come near its end.
    while (Fill() < 0.9f) {
        co_await engine::WaitSeconds(engine::Random::Range(1.f, 2.f));
        _targetProgress = std::min(1.f, _targetProgress + engine::Random::Range(0.1f, 0.3f));
    }
    // The list hidden or gone cannot finish: the match starts without waiting on it.
    co_await engine::WaitUntil([] {
        const LeaderboardWindow* list = LeaderboardWindow::Find();
        return !list || list->PlayersLoaded || !list->Opened();
    });
    _targetProgress = 1.f;
    co_await engine::WaitSeconds(1.f);
    HandOver();
}

engine::Task LoadingWindow::Hints() {
    int last = -1;
    while (true) {
        last = NextHint(static_cast<int>(_randomWords.size()), last);
        _infoLabel->SetText(last >= 0 ? _randomWords[last] : "");
        // One hint or none: nothing more to change.
        if (_randomWords.size() < 2) co_return;
        co_await engine::WaitSeconds(5.f);
    }
}

void LoadingWindow::HandOver() {
    Hide();
    std::string problem;
    if (!MatchFlow::StartRound(problem)) engine::Log::Warning("the round cannot start: ", problem);
    if (GameWindow* game = GameWindow::Find()) game->FirstMapClear = true;
}
