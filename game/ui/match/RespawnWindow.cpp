/*
 * Judges a round, pays its reward and leads on to the next round or the menu. Show judges the
 * result, then offers the reward or, if it was paid at the user's death earlier in the round,
 * shows the paid amount. Collecting ends in Pay, directly or through the multiplier's callback,
 * and the buttons for what comes next appear after it. _deathResult ties a death's result to the
 * end of the same round, so _rewardPaid and _playerTeamWins carry over from one to the other.
 */
#include "game/ui/match/RespawnWindow.h"

#include "engine/core/Log.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/match/Level.h"
#include "game/match/LootManager.h"
#include "game/match/Map.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"
#include "game/tools/Actions.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/RatingWindow.h"

using Side = Configuration::PlayerType;

namespace {

// Judge writes this text on a win and Respawn compares the label with it to choose between the
// next map and a restart, so the label's text is state.
constexpr const char* kNext = "Next";

void SetRoundEndOpen(bool open) {
    if (Map* map = Map::Instance()) map->RoundEndWindowOpen = open;
}

}  // namespace

RespawnWindow* RespawnWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<RespawnWindow*>(ui->Windows().Respawn.Get()) : nullptr;
}

void RespawnWindow::Awake() {
    _titleLabel = Part<engine::Text>("TitleLabel");
    _restartLabel = Part<engine::Text>("RestartLabel");
    _levelLabel = Part<engine::Text>("LevelLabel");
    _rewardLabel = Part<engine::Text>("RewardLabel");
    _winEffect = PartObject("WinEffect");
    _respawnPanel = PartObject("RespawnPanel");
    _nextPanel = PartObject("NextPanel");
    _rewardPanel = PartObject("RewardPanel");
    _actionsPanel = PartObject("ActionsPanel");
    _rewardButton = Part<engine::Button>("RewardButton");
    _multiplierPanel = PartObject("MultiplierPanel");
    // Without the slider _rewardMultiplier stays null, and a win then pays the plain reward
    // through HideReward.
    if (auto* arrow = Part<engine::Slider>("ArrowHolder"); arrow && _rewardButton) {
        // The arrow moves by itself; a finger on the bar does nothing.
        arrow->SetInteractable(false);
        _rewardMultiplier = _rewardButton->GetGameObject().AddComponent<RewardButton>();
        _rewardMultiplier->SetArrowHolder(arrow);
        // AdReward must come first: MultipliedReward reads the multiplier it stores.
        _rewardMultiplier->OnGetReward = [this](int mult) {
            AdReward(mult);
            MultipliedReward();
        };
    }
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"RewardButton", [this] { CollectReward(); }},
        {"RespawnButton", [this] { Respawn(); }},
        {"PlayHumanButton", [this] { SelectPlayerType(true); }},
        {"PlayNextbotButton", [this] { SelectPlayerType(false); }},
        {"RoundMenuButton", [this] { Menu(); }},
        {"ScoreboardButton",
         [] {
             if (const Interface* ui = Interface::Instance())
                 if (WindowCore* scoreboard = ui->Windows().Scoreboard.Get()) scoreboard->Show();
         }},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = Part<engine::Button>(name)) button->OnClick().AddListener(action);
}

void RespawnWindow::Show(bool endOfRound) {
    // A round end that arrives while the death's result is still on screen is dropped here; the
    // carry-over below applies when the window was hidden in between.
    if (Opened()) return;
    // The round's end after the user's death is the same round's result: the user stays dead
    // for the judging (the clock respawns it first) and a reward collected at the death is
    // not paid again.
    const bool afterDeath = endOfRound && _deathResult;
    // Both values are read before Judge and OfferReward overwrite the fields behind them.
    const bool paidAtDeath = afterDeath && _rewardPaid;
    const bool wonAtDeath = afterDeath && _playerTeamWins;
    _deathResult = !endOfRound;
    SetGameStatus(StatusOfGame::RoundEnd);
    _winEffect->SetActive(false);
    _titleLabel->SetText("游戏结束");
    _restartLabel->SetText("Restart");
    Level* level = LoadedLevel();
    if (endOfRound && level) ++level->CurrentRound;
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    SetRoundEndOpen(true);
    Judge(afterDeath, wonAtDeath);
    if (paidAtDeath)
        ShowCollected();
    else
        OfferReward();
    if (endOfRound) {
        _lastRewardMult = 1;
        if (Actions::Quests::OnTaskComplete)
            Actions::Quests::OnTaskComplete(QuestType::WinRound, MenuWindow::SelectedPlayer);
    }
    if (const Interface* ui = Interface::Instance())
        if (WindowCore* spectating = ui->Windows().Spectating.Get();
            spectating && spectating->Opened())
            spectating->Hide();
}

// Opens a fresh offer. The choices stay hidden until the reward is paid, so it is settled before
// the player can move on through them.
void RespawnWindow::OfferReward() {
    _rewardPaid = false;
    _paid = 0;
    _rewardButton->SetInteractable(true);
    _rewardButton->GetGameObject().SetActive(true);
    _multiplierPanel->SetActive(_playerTeamWins);
    // A new result swings the arrow afresh.
    _rewardPanel->SetActive(false);
    _rewardPanel->SetActive(true);
    _rewardLabel->SetText("+" + std::to_string(Offered()));
    _actionsPanel->SetActive(false);
}

// The nextbot side wins when no computer human is left alive; a human user wins by being alive now
// and not having died earlier in the round. A user who died and was respawned by the clock is no
// longer dead, yet `userDied` still makes it a loss.
void RespawnWindow::Judge(bool userDied, bool advanced) {
    const Level* level = LoadedLevel();
    const IPlayer* user = level ? level->User() : nullptr;
    const Side side = user ? user->PlayerType() : MenuWindow::SelectedPlayer;
    const int humansAlive = level ? level->LivingComputerHumans() : 0;
    _playerTeamWins = (humansAlive == 0 && side == Side::Nextbot) ||
                      (side == Side::Human && user && !user->IsDead() && !userDied);
    if (_playerTeamWins) {
        _titleLabel->SetText("Your team win!");
        _restartLabel->SetText(kNext);
        _levelLabel->SetText("Next Level " + std::to_string(Saves::Level() + 2));
        Analytics::OnLevelComplete().Raise({Saves::Level() + 1, 0});
        _respawnPanel->SetActive(false);
        _nextPanel->SetActive(true);
        // A win already counted at the user's death must not move the campaign again when the
        // round ends.
        if (!advanced) AdvanceCampaign();
        // The rating books the round while it builds its list, so the user's row can climb.
        if (RatingWindow* rating = RatingWindow::Find())
            rating->Show([this] { Callback_AddPlayerScore(); }, true);
        else
            Callback_AddPlayerScore();
        _winEffect->SetActive(true);
    } else {
        Callback_AddPlayerScore();
        _respawnPanel->SetActive(true);
        _nextPanel->SetActive(false);
    }
    Saves::Save();
}

// The level keeps rising while the location wraps round the map order: with 5 maps, location 4
// becomes 5 and then 0.
void RespawnWindow::AdvanceCampaign() {
    Saves::Level() += 1;
    Saves::Location() += 1;
    if (Saves::Location() >= static_cast<int>(Configuration::MapsOrder().size()))
        Saves::Location() = 0;
}

// Judge and Menu can both call this for the same match: with 30 coins gathered, the first call
// adds 30 and the next 0. They go to the rating entry, apart from Saves::Coins(), which Pay
// raises.
void RespawnWindow::Callback_AddPlayerScore() {
    Player* player = LoadedLevel() ? dynamic_cast<Player*>(LoadedLevel()->User()) : nullptr;
    if (!player) return;
    Saves::UserDataPreset& entry = Saves::Data().PlayerInfo;
    entry.Coins += player->UserData.Coins;
    entry.Level = Saves::Level() + 1;
    entry.SurvivalTime += player->UserData.SurvivalTime;
    // Booked: a second call adds nothing.
    player->UserData.Coins = 0;
    player->UserData.SurvivalTime = 0;
}

int RespawnWindow::Reward() const {
    return _playerTeamWins ? Configuration::Formulas::GetWinReward()
                           : Configuration::Formulas::GetLoseReward();
}

// Follows the arrow while it swings and uses the stored multiplier once it has stopped. A win
// reward of 100 under a 3 gives 300; a loss gives Reward() unchanged.
int RespawnWindow::Offered() const {
    if (!_playerTeamWins || !_rewardMultiplier) return Reward();
    const int mult =
        _rewardMultiplier->Swinging() ? _rewardMultiplier->Multiplier() : _lastRewardMult;
    return Configuration::Formulas::GetWinReward() * mult;
}

// Stops writing once the reward is paid, so the label keeps the amount ShowCollected put there.
void RespawnWindow::LateUpdate() {
    if (!_rewardPaid) _rewardLabel->SetText("+" + std::to_string(Offered()));
}

void RespawnWindow::CollectReward() {
    if (_playerTeamWins && _rewardMultiplier)
        _rewardMultiplier->GetReward();
    else
        HideReward();
}

void RespawnWindow::HideReward() {
    Pay(Reward());
}

void RespawnWindow::MultipliedReward() {
    Pay(Configuration::Formulas::GetWinReward() * _lastRewardMult);
}

// The flag goes up before any gold is added, so a repeated press or a second path into here pays
// nothing more. The gold is added before MoneyHolder redraws, or the old sum would be drawn.
void RespawnWindow::Pay(int amount) {
    if (_rewardPaid) return;
    _rewardPaid = true;
    _paid = amount;
    Saves::Coins() += amount;
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
    Saves::Save();
    ShowCollected();
}

// Writes _paid rather than a fresh calculation, so a round end after a paid death shows the amount
// given then.
void RespawnWindow::ShowCollected() {
    _rewardLabel->SetText("+" + std::to_string(_paid));
    _rewardButton->SetInteractable(false);
    // Collected: the reward gives way to the choices of what comes next; a win keeps its
    // amount on show above them.
    _rewardPanel->SetActive(_playerTeamWins);
    _rewardButton->GetGameObject().SetActive(false);
    _multiplierPanel->SetActive(false);
    _actionsPanel->SetActive(true);
}

// _deathResult is left alone, so a round end after a plain hide still knows of the death; Respawn,
// Callback_Respawn and Menu clear it because they leave that round behind. The rating list that a
// win opened closes along with this window.
void RespawnWindow::Hide() {
    WindowCore::Hide();
    SetRoundEndOpen(false);
    if (const Interface* ui = Interface::Instance())
        if (WindowCore* rating = ui->Windows().Rating.Get()) rating->Hide();
}

void RespawnWindow::Respawn() {
    _deathResult = false;
    if (_restartLabel->GetText() != kNext) {
        Callback_Respawn();
        return;
    }
    Hide();
    MenuWindow::SetMap();
    std::string problem;
    MenuWindow* menu = MenuWindow::Find();
    if (!menu || !menu->StartGame(problem))
        engine::Log::Warning("the next map cannot start: ", menu ? problem : "no menu");
}

// The side is stored before Respawn, since the new roster is made for the menu's side.
void RespawnWindow::SelectPlayerType(bool isHuman) {
    MenuWindow::SelectedPlayer = isHuman ? Side::Human : Side::Nextbot;
    Respawn();
}

// Without a map or a game window this stops with a warning and the result stays on screen. The
// leaderboard loads after CreatePlayers so that it can list the new roster, and the window hides
// last, once the round is running again.
void RespawnWindow::Callback_Respawn() {
    _deathResult = false;
    Level* level = LoadedLevel();
    GameWindow* game = GameWindow::Find();
    if (!level || !game) {
        engine::Log::Warning("no round to restart: ", level ? "no game window" : "no map loaded");
        return;
    }
    level->ShowSpectatingCamera(false);
    // A board ridden in the last round goes with its rider.
    game->PlayerCarOut();
    LeaderboardWindow* board = LeaderboardWindow::Find();
    if (board) board->Show();
    level->CreatePlayers();
    if (board) board->LoadPlayers(true);
    game->ShowPlayerHUD(true);
    SetGameStatus(StatusOfGame::Game);
    game->StartGame();
    if (LootManager* loot = LootManager::Instance()) loot->ForceClear();
    Analytics::OnLevelRestart().Raise(static_cast<int>(MenuWindow::SelectedMap));
    Hide();
}

void RespawnWindow::ForceRestartRound() {
    if (GameWindow* game = GameWindow::Find()) game->HideAllTimers();
    Callback_Respawn();
}

void RespawnWindow::PlayAsNextbotRespawn() {
    MenuWindow::SelectedPlayer = Side::Nextbot;
    ForceRestartRound();
}

void RespawnWindow::Menu() {
    _deathResult = false;
    // Booked before leaving, while the loaded level still leads to the player and the match
    // totals.
    Callback_AddPlayerScore();
    std::string problem;
    if (!MatchFlow::LeaveMatch(problem)) engine::Log::Warning("to the menu: ", problem);
    if (LeaderboardWindow* board = LeaderboardWindow::Find()) board->Hide();
    Hide();
}
