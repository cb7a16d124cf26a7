#include "game/ui/match/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/tools/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/Settings.h"

using engine::GameObject;

namespace {

// The next whole second after `deadline`: waits against the clock, not from frame to
// frame, so a minute of ticks lasts a minute.
engine::task_detail::WaitAwaiter NextSecond(float& deadline) {
    deadline += 1.f;
    return engine::WaitUntil([deadline] { return engine::Time::Now() >= deadline - 1e-3f; });
}

bool PlaysHuman(const Player* player) {
    return player && player->PlayerType() == Configuration::PlayerType::Human;
}

}  // namespace

void GameWindow::Awake() {
    _hudRoot = PartObject("HUD");
    _startTimerPanel = PartObject("StartTimerPanel");
    _startTimerLabel = Part<engine::Text>("StartTimer");
    _startDescLabel = Part<engine::Text>("StartDesc");
    _roundTimerPanel = PartObject("RoundTimerPanel");
    _roundTimer = Part<engine::Text>("RoundTimer");
    _deathmathHumansLabel = Part<engine::Text>("HumansCounter");
    _deathmathNextbotsLabel = Part<engine::Text>("NextbotsCounter");
    if (auto* settings = Part<engine::Button>("SettingsButton"))
        settings->OnClick().AddListener([] {
            if (Settings* window = Settings::Instance()) window->Show();
        });
}

void GameWindow::StartGame() {
    if (RoundTimerActive()) return;
    _startTimerWorker.Stop();
    _startTimerWorker = StartTask(StartTimer(), "StartTimer");
}

void GameWindow::HideAllTimers() {
    StopAllTasks();
    GetScene().GetTweens().KillAll(&_roundTimer->GetGameObject());
    _startTimerPanel->SetActive(false);
    _roundTimerPanel->SetActive(false);
}

void GameWindow::ShowPlayerHUD(bool active) {
    _hudRoot->SetActive(active);
}

int GameWindow::LivingHumans() {
    const Map* map = Map::Instance();
    if (!map || !map->CurrentLevel) return 0;
    int alive = 0;
    for (const auto& human : map->CurrentLevel->Humans)
        if (human && !human->IsDead()) ++alive;
    return alive;
}

void GameWindow::DrawDeathmathScore() {
    const Map* map = Map::Instance();
    const Player* player = Player::Instance();
    int nextbots = 0;
    if (map && map->CurrentLevel)
        for (const auto& nextbot : map->CurrentLevel->Nextbots)
            if (nextbot && !nextbot->IsDead()) ++nextbots;
    const bool playerAlive = player && player->Health() > 0.f;
    const int humans = LivingHumans() + (PlaysHuman(player) && playerAlive ? 1 : 0);
    if (player && !PlaysHuman(player) && playerAlive) ++nextbots;
    _deathmathHumansLabel->SetText(std::to_string(humans));
    _deathmathNextbotsLabel->SetText(std::to_string(nextbots));
}

engine::Task GameWindow::StartTimer() {
    _startTimerPanel->SetActive(true);
    _startDescLabel->SetText(PlaysHuman(Player::Instance())
                                 ? "Run, hide, team up, do whatever it takes to survive it."
                                 : "找到并击败地图上的所有英雄.");
    float deadline = engine::Time::Now();
    for (int n = 10; n >= 1; --n) {
        _startTimerLabel->SetText(std::to_string(n));
        co_await NextSecond(deadline);
    }
    _startTimerPanel->SetActive(false);
    if (const Player* player = Player::Instance(); player && Map::Instance())
        for (Human* human : Map::Instance()->GetComponentsInChildren<Human>())
            human->TryToShowOutline(player->PlayerType());
    _roundTimerWorker = StartTask(RoundTimer(), "RoundTimer");
}

bool GameWindow::RoundIsOver() const {
    const Player* player = Player::Instance();
    const Interface* ui = Interface::Instance();
    if (!player || !ui || ui->GameStatus != Interface::StatusOfGame::Game) return false;
    if (PlaysHuman(player)) return player->IsDead();
    return LivingHumans() == 0;
}

engine::Task GameWindow::RoundTimer() {
    DrawDeathmathScore();
    _roundTimerPanel->SetActive(true);
    const Configuration* config = Configuration::Data();
    float deadline = engine::Time::Now();
    for (int time = config ? config->RoundTime() : 60; time > 0; --time) {
        _roundTimer->SetText(Tovrin::Tools::UITools::ToTimeFormat(static_cast<long>(time), true));
        if (time <= 5) PulseClock();
        if (RoundIsOver()) break;
        co_await NextSecond(deadline);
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
                   const float v = std::clamp(
                       0.5f - std::abs(progress - std::floor(progress) - 0.5f), 0.f, 1.f);
                   _roundTimer->SetColor({1.f, 1.f - v, 1.f - v, 1.f});
                   clock.GetTransform().SetLocalScale(engine::Vec3(1.f + 0.15f * v));
               })
        .OnComplete([this, &clock] {
            _roundTimer->SetColor(engine::Vec4(1.f));
            clock.GetTransform().SetLocalScale(engine::Vec3(1.f));
        });
}

engine::Task GameWindow::EndRound() {
    _roundTimerPanel->SetActive(false);
    if (Interface* ui = Interface::Instance()) ui->GameStatus = Interface::StatusOfGame::RoundEnd;
    ShowPlayerHUD(false);
    const Player* player = Player::Instance();
    if (PlaysHuman(player) && player->IsDead()) co_await engine::WaitSeconds(2.f);
    engine::Log::Info("round over: ", LivingHumans(), " computer humans alive, player ",
                      player && player->IsDead() ? "dead" : "alive");
}
