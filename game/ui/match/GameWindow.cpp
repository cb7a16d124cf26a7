/*
 * Runs a round from countdown to result and keeps the counters and sandbox controls in step with
 * it. StartGame launches StartTimer, which starts RoundTimer, which awaits EndRound; on the way
 * the level's phase goes from Countdown to Clock to Ended. Beside that chain, the match events
 * subscribed in Start redraw the counters, and the user's death starts AfterUserDeath. Awake looks
 * the widgets up by name, and the later methods rely on it having run. HideAllTimers stops the
 * tasks together and puts the phase back to Waiting.
 */
#include "game/ui/match/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MatchChoice.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystick.h"
#include "game/tools/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/Settings.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/match/SpectatingWindow.h"
#include "game/ui/menu/LeaderboardWindow.h"

using engine::GameObject;

namespace {

// The next whole second after `deadline`: waits against the clock, not from frame to
// frame, so a minute of ticks lasts a minute.
engine::task_detail::WaitAwaiter NextSecond(float& deadline) {
    // The deadline moves by exactly one second, not from the moment of waking: started at 10.0 and
    // woken at 11.02, the next wait still ends at 12.0. The condition keeps its own copy of the
    // value, so it does not depend on the caller's variable.
    deadline += 1.f;
    return engine::WaitUntil([deadline] { return engine::Time::Now() >= deadline - 1e-3f; });
}

bool PlaysHuman(const IPlayer* user) {
    // No user counts as not playing a human, so callers need no null test of their own.
    return user && user->PlayerType() == Configuration::PlayerType::Human;
}

IPlayer* User() {
    const Level* level = LoadedLevel();
    return level ? level->User() : nullptr;
}

void SetPhase(RoundPhase phase) {
    if (Level* level = LoadedLevel()) level->SetPhase(phase);
}

}  // namespace

void GameWindow::Awake() {
    _hudRoot = PartObject("HUD");
    _startTimerPanel = PartObject("StartTimerPanel");
    _startTimerLabel = Part<engine::Text>("StartTimer");
    _startDescLabel = Part<engine::Text>("StartDesc");
    _startDescPill = PartObject("StartDescPill");
    _roundTimerPanel = PartObject("RoundTimerPanel");
    _roundTimer = Part<engine::Text>("RoundTimer");
    _deathmathHumansLabel = Part<engine::Text>("HumansCounter");
    _deathmathNextbotsLabel = Part<engine::Text>("NextbotsCounter");
    if (auto* settings = Part<engine::Button>("SettingsButton"))
        settings->OnClick().AddListener([] {
            if (Settings* window = Settings::Instance()) window->Show();
        });
    if (_hudRoot) BuildControls(*_hudRoot);
    BuildSandboxControls();
}

void GameWindow::BuildSandboxControls() {
    _openSandboxButton = PartObject("OpenSandboxButton");
    _clearSandboxButton = PartObject("ClearSandboxButton");
    _sandboxTitleLabel = PartObject("SandboxTitleLabel");
    _playAsNextbotButton = PartObject("PlayAsNextbotButton");
    _playAsNextbotTimer = Part<engine::Image>("PlayAsNextbotTimer");
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"OpenSandboxButton", [this] { OpenSandboxEditor(); }},
        {"ClearSandboxButton", [this] { ClearSandboxMap(); }},
        {"PlayAsNextbotButton", [this] { PlayAsNextbot(); }},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = Part<engine::Button>(name)) button->OnClick().AddListener(action);
}

GameWindow* GameWindow::Find() {
    const Interface* ui = Interface::Instance();
    // Null while there is no interface, or while its game slot is empty or holds another kind of
    // window.
    return ui ? dynamic_cast<GameWindow*>(ui->Windows().Game.Get()) : nullptr;
}

void GameWindow::Start() {
    _map = Map::Instance();
    if (!_map) return;
    MatchEvents& events = _map->Events;
    auto redraw = [this](IPlayer&) { DrawDeathmathScore(); };
    auto rescue = [this](IPlayer&) {
        DrawDeathmathScore();
        // Only the user rescues: its reward flies from its rescue bar.
        ShowRebornReward();
    };
    auto death = [this](IPlayer& dead) {
        DrawDeathmathScore();
        // Participants are compared by address, so the death of a computer player redraws the
        // counters and goes no further.
        if (&dead == User()) StartTask(AfterUserDeath(dead), "AfterUserDeath");
    };
    // The order here is a contract with OnDestroy, which unsubscribes by position: death, respawn,
    // rescue, car.
    _subscriptions = {
        events.OnDeath.Subscribe(death), events.OnRespawn.Subscribe(redraw),
        events.OnRescue.Subscribe(rescue),
        events.OnCarReach.Subscribe([this](Loot* car) { ShowCarInButton(car != nullptr, car); })};
}

void GameWindow::OnDestroy() {
    // Start subscribes nothing without a map, so there is nothing to undo.
    if (!_map) return;
    MatchEvents& events = _map->Events;
    events.OnDeath.Unsubscribe(_subscriptions[0]);
    events.OnRespawn.Unsubscribe(_subscriptions[1]);
    events.OnRescue.Unsubscribe(_subscriptions[2]);
    events.OnCarReach.Unsubscribe(_subscriptions[3]);
}

void GameWindow::StartGame() {
    if (RoundTimerActive()) return;
    // The match is on screen: the touch controls take fingers again.
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    // A countdown already under way is dropped and begins again at ten; two at once would write
    // the same label.
    _startTimerWorker.Stop();
    _startTimerWorker = StartTask(StartTimer(), "StartTimer");
}

void GameWindow::HideAllTimers() {
    StopAllTasks();
    // The clock's pulse is a tween, not a task, so stopping the tasks does not end it.
    GetScene().GetTweens().KillAll(&_roundTimer->GetGameObject());
    _startTimerPanel->SetActive(false);
    _roundTimerPanel->SetActive(false);
    SetPhase(RoundPhase::Waiting);
}

void GameWindow::ShowPlayerHUD(bool active) {
    _hudRoot->SetActive(active);
    if (_changeCameraButton) _changeCameraButton->SetActive(true);
    const Level* level = LoadedLevel();
    // Hiding the HUD makes this false as well, so the sandbox parts go away with it whatever the
    // level's type.
    const bool sandbox = active && level && level->CurrentGameType() == Level::GameType::Sandbox;
    for (const auto& part : {_openSandboxButton, _clearSandboxButton, _sandboxTitleLabel})
        if (part) part->SetActive(sandbox);
    UpdateWeapon();
}

void GameWindow::OpenSandboxEditor() {
    if (const Interface* ui = Interface::Instance())
        if (WindowCore* sandbox = ui->Windows().Sandbox.Get()) sandbox->Show();
}

void GameWindow::ClearSandboxMap() {
    Level* level = LoadedLevel();
    if (!FirstMapClear || !level) return;
    for (const engine::Ref<Nextbot>& nextbot : level->Nextbots)
        if (nextbot) engine::Destroy(&nextbot->GetGameObject());
    // The list is emptied before the counters are redrawn. The flag then drops, so another press
    // does nothing until it is set again.
    level->Nextbots.clear();
    FirstMapClear = false;
    DrawDeathmathScore();
}

void GameWindow::ShowPlayAsNextbot(bool active) {
    // An expiry left over from an earlier offer would hide the new one too soon.
    _playAsNextbotWorker.Stop();
    _playAsNextbotButton->SetActive(active);
    if (active) _playAsNextbotWorker = StartTask(PlayAsNextbotExpiry(), "PlayAsNextbotExpiry");
}

engine::Task GameWindow::PlayAsNextbotExpiry() {
    constexpr float kOffer = 15.f;
    float left = kOffer;
    while (left > 0.f) {
        // The fill shows the share of time left: with 7.5 of the 15 seconds gone it stands at 0.5.
        _playAsNextbotTimer->SetFillAmount(left / kOffer);
        co_await engine::NextFrame();
        left -= engine::Time::DeltaTime();
    }
    _playAsNextbotButton->SetActive(false);
}

bool GameWindow::PlayAsNextbotShown() const {
    return _playAsNextbotButton && _playAsNextbotButton->ActiveSelf();
}

float GameWindow::PlayAsNextbotFill() const {
    return _playAsNextbotTimer ? _playAsNextbotTimer->FillAmount() : 0.f;
}

void GameWindow::PlayAsNextbot() {
    ShowPlayAsNextbot(false);
    if (RespawnWindow* window = RespawnWindow::Find()) window->PlayAsNextbotRespawn();
}

void GameWindow::ShowRebornReward() {
    if (!_rebornPanel) return;
    engine::GameObject* layout = engine::Resources::Instantiate("UI/FlyReward", &GetGameObject());
    if (!layout || layout->ChildCount() == 0) return;
    // Where the rescue bar is, in the bar's own parent.
    engine::GameObject* reward = layout->Child(0);
    // The layout is just a carrier. Its first child has to leave it before the layout is
    // destroyed, or it would be destroyed along with it.
    reward->SetParent(_rebornPanel->Parent(), false);
    engine::Destroy(layout);
    const auto* bar = _rebornPanel->GetComponent<engine::RectTransform>();
    auto* rect = reward->GetComponent<engine::RectTransform>();
    if (bar && rect) {
        // Taking over the bar's anchors, pivot and position makes the reward start where the bar
        // stands.
        rect->SetAnchors(bar->AnchorMin(), bar->AnchorMax());
        rect->SetPivot(bar->Pivot());
        rect->SetAnchoredPosition(bar->AnchoredPosition());
    }
    // Raycasts pass through the reward, so it does not catch presses meant for the controls
    // beneath.
    reward->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    // The delay matches the length of FlyRewardTask. The task holds a Ref and tests it in its
    // loop, since the object may be gone first.
    engine::Destroy(reward, 2.f);
    StartTask(FlyRewardTask(reward), "FlyReward");
}

// Up and out: the gold rises a little and fades over its two seconds.
engine::Task GameWindow::FlyRewardTask(engine::Ref<engine::GameObject> reward) {
    constexpr float kSeconds = 2.f;
    const auto* rect = reward->GetComponent<engine::RectTransform>();
    const engine::Vec2 from = rect ? rect->AnchoredPosition() : engine::Vec2(0.f);
    const float rise = rect ? rect->Size().y * 2.f : 0.f;
    for (float t = 0.f; t < kSeconds && reward; t += engine::Time::DeltaTime()) {
        const float k = t / kSeconds;
        // The rise slows towards its end: halfway through, k is 0.5 and the reward has covered 1 -
        // 0.25, or 0.75, of the way.
        if (auto* moving = reward->GetComponent<engine::RectTransform>())
            moving->SetAnchoredPosition(from +
                                        engine::Vec2(0.f, rise * (1.f - (1.f - k) * (1.f - k))));
        // Opaque for the first 60 percent, then a straight fade: at k 0.8 the alpha is 0.5.
        const float alpha = k < 0.6f ? 1.f : 1.f - (k - 0.6f) / 0.4f;
        if (auto* group = reward->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}

void GameWindow::DrawDeathmathScore() {
    const Level* level = LoadedLevel();
    // Without a loaded level both counters read 0.
    const int humans = level ? level->LivingOfSide(Configuration::PlayerType::Human) : 0;
    const int nextbots = level ? level->LivingOfSide(Configuration::PlayerType::Nextbot) : 0;
    _deathmathHumansLabel->SetText(std::to_string(humans));
    _deathmathNextbotsLabel->SetText(std::to_string(nextbots));
}

engine::Task GameWindow::StartTimer() {
    ShowPlayAsNextbot(false);
    _startTimerPanel->SetActive(true);
    SetPhase(RoundPhase::Countdown);
    // A level not yet through its first frame has no user: the side it will play is the menu's.
    const IPlayer* user = User();
    const bool human =
        user ? PlaysHuman(user) : MatchChoice::SelectedPlayer == Configuration::PlayerType::Human;
    _startDescLabel->SetText(human ? "Run, hide, team up, do whatever it takes to survive it."
                                   : "找到并击败地图上的所有英雄.");
    StartTask(KeepGoalFitted(), "KeepGoalFitted");
    float deadline = engine::Time::Now();
    // The label is set before the wait, so "1" also stands for its full second and the countdown
    // takes ten seconds.
    for (int n = 10; n >= 1; --n) {
        _startTimerLabel->SetText(std::to_string(n));
        co_await NextSecond(deadline);
    }
    _startTimerPanel->SetActive(false);
    SetPhase(RoundPhase::Clock);
    // The user is looked up afresh: ten seconds have passed, and the level may have gained or
    // changed its user since the countdown began.
    if (const IPlayer* user = User(); user && _map)
        for (Human* human : _map->GetComponentsInChildren<Human>())
            human->TryToShowOutline(user->PlayerType());
    _roundTimerWorker = StartTask(RoundTimer(), "RoundTimer");
}

// Every frame the goal shows: a glyph new to the font is baked only before the next draw,
// and the screen may turn or resize under it.
engine::Task GameWindow::KeepGoalFitted() {
    // The loop ends by itself once the panel is hidden, so no handle is kept for it.
    while (_startTimerPanel->ActiveSelf()) {
        FitGoalPill();
        co_await engine::NextFrame();
    }
}

// The goal wraps to the room between the leaderboard and the controls; its pill grows
// downwards to hold every line.
void GameWindow::FitGoalPill() {
    auto* pill = _startDescPill ? _startDescPill->GetComponent<engine::RectTransform>() : nullptr;
    auto* text = _startDescLabel->GetGameObject().GetComponent<engine::RectTransform>();
    if (!pill || !text) return;
    // The margin is measured from the current sizes, not stored. A pill of 60 around a text of 40
    // gives 20, and two lines at size 30 then make the pill 80 high. This relies on the text
    // stretching with its pill, or the margin would drift from frame to frame.
    const float margins = pill->Size().y - text->Size().y;
    const float lines = static_cast<float>(_startDescLabel->LineCount(text->Size().x));
    pill->SetSizeDelta({pill->SizeDelta().x, lines * _startDescLabel->DrawnFontSize() + margins});
}

bool GameWindow::RoundIsOver() const {
    const Level* level = LoadedLevel();
    const IPlayer* user = User();
    // With no user, or outside the Game status, the round is not ended early and the clock runs
    // on.
    if (!user || CurrentGameStatus() != StatusOfGame::Game) return false;
    if (PlaysHuman(user)) return user->IsDead();
    // A human's round ends with its own death, a nextbot's when no computer humans are left alive.
    // The level needs no null test here, as a user was found through it.
    return level->LivingComputerHumans() == 0;
}

engine::Task GameWindow::RoundTimer() {
    DrawDeathmathScore();
    _roundTimerPanel->SetActive(true);
    const Configuration* config = Configuration::Data();
    float deadline = engine::Time::Now();
    // Sixty seconds when there is no configuration. Zero is not displayed: the loop ends after the
    // second that shows 1.
    for (int time = config ? config->RoundTime() : 60; time > 0; --time) {
        _roundTimer->SetText(Tovrin::Tools::UITools::ToTimeFormat(static_cast<long>(time), true));
        if (time <= 5) PulseClock();
        // Checked once per tick, before the wait, so a round decided in mid-second ends at the
        // next tick.
        if (RoundIsOver()) break;
        co_await NextSecond(deadline);
        // Credited after the wait, so the tick that breaks off the round adds no second. The user
        // is looked up again because it may have changed during the wait.
        if (auto* player = dynamic_cast<Player*>(User())) player->UserData.SurvivalTime += 1;
    }
    co_await EndRound();
}

// One beat of the last seconds: the clock swells and blushes, then settles back.
void GameWindow::PulseClock() {
    GameObject& clock = _roundTimer->GetGameObject();
    GetScene()
        .GetTweens()
        .Float(&clock, 0.f, 1.f, 0.8f,
               [this, &clock](float value) {
                   progress = value;
                   // A triangle wave: 0 at the start, 0.5 at the middle and 0 again at the end. At
                   // its peak the clock is 1.075 times its size, with green and blue at 0.5.
                   const float v = std::clamp(
                       0.5f - std::abs(progress - std::floor(progress) - 0.5f), 0.f, 1.f);
                   _roundTimer->SetColor({1.f, 1.f - v, 1.f - v, 1.f});
                   clock.GetTransform().SetLocalScale(engine::Vec3(1.f + 0.15f * v));
               })
        .OnComplete([this, &clock] {
            // Sets the exact resting colour and size, whatever value the last step left.
            _roundTimer->SetColor(engine::Vec4(1.f));
            clock.GetTransform().SetLocalScale(engine::Vec3(1.f));
        });
}

engine::Task GameWindow::EndRound() {
    _roundTimerPanel->SetActive(false);
    SetPhase(RoundPhase::Ended);
    SetGameStatus(StatusOfGame::RoundEnd);
    // A user who died and still looks at its death's result is back for the round's own.
    if (RespawnWindow* window = RespawnWindow::Find(); window && window->Opened()) {
        if (auto* player = dynamic_cast<Player*>(User())) player->Respawn();
        window->Hide();
    }
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = false;
    ShowPlayerHUD(false);
    // Held as a Ref because the level may be unloaded during the wait below. The user is a plain
    // pointer, so whether it is dead is read before the wait and the pointer is not used after it.
    const engine::Ref<Level> level = LoadedLevel();
    const IPlayer* user = User();
    const bool userDead = user && user->IsDead();
    // A dead human gets two more seconds before the result covers the screen; otherwise the result
    // comes at once.
    if (PlaysHuman(user) && userDead) co_await engine::WaitSeconds(2.f);
    engine::Log::Info("round over: ", level ? level->LivingComputerHumans() : 0,
                      " computer humans alive, player ", userDead ? "dead" : "alive");
    // True asks for the round's own result; AfterUserDeath passes false for a death in mid-round.
    if (RespawnWindow* window = RespawnWindow::Find()) window->Show(true);
    if (LeaderboardWindow* board = LeaderboardWindow::Find()) board->Hide();
}

// Once the user's death has played out: spectating on a deathmatch level, else the round-end
// window for the death (already open when the death ended the round).
engine::Task GameWindow::AfterUserDeath(IPlayer& dead) {
    // The death plays out for the participant that died: a restart meanwhile put a living
    // user in its place, whose round this death must not judge.
    const engine::Ref<engine::Component> body(dynamic_cast<engine::Component*>(&dead));
    co_await engine::WaitSeconds(3.75f);
    // The order matters: body tells whether the participant still exists, and only then may dead
    // be read. A user replaced or respawned during the wait ends the task here.
    if (!body || User() != &dead || !dead.IsDead()) co_return;
    const Level* level = LoadedLevel();
    const Interface* ui = Interface::Instance();
    if (!level || !ui) co_return;
    if (level->CurrentGameType() == Level::GameType::Deathmatch) {
        if (WindowCore* spectating = ui->Windows().Spectating.Get()) spectating->Show();
    } else if (RespawnWindow* roundEnd = RespawnWindow::Find()) {
        roundEnd->Show(false);
    }
}
