#include "game/ui/menu/MenuWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/Saves.h"
#include "game/match/Map.h"
#include "game/tools/Actions.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/LoadingWindow.h"

using Side = Configuration::PlayerType;

MenuWindow* MenuWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<MenuWindow*>(ui->Windows().Menu.Get()) : nullptr;
}

void MenuWindow::Awake() {
    _levelLabel = Part<engine::Text>("LevelLabel");
    _playerNameTitle = Part<engine::Text>("PlayerNameTitle");
    const std::pair<const char*, Side> sides[] = {{"HumanButton", Side::Human},
                                                  {"NextbotButton", Side::Nextbot}};
    for (const auto& [name, side] : sides)
        if (auto* button = Part<engine::Button>(name))
            button->OnClick().AddListener([this, side] {
                std::string problem;
                if (!Play(side, problem)) engine::Log::Warning("the match cannot start: ", problem);
            });
}

void MenuWindow::Start() {
    if (Opened() && !LoadedLevel()) Show();
}

void MenuWindow::Show() {
    if (Map* map = Map::Instance()) map->ShowLobby(true);
    SetMap();
    _levelLabel->SetText("Level " + std::to_string(Saves::Level() + 1));
    UpdatePlayerName();
    WindowCore::Show();
}

void MenuWindow::SetMap() {
    SelectedMap = MatchChoice::MenuMap();
}

void MenuWindow::UpdatePlayerName() {
    _playerNameTitle->SetText(Saves::PlayerName());
}

bool MenuWindow::Play(Side side, std::string& problem) {
    SelectedPlayer = side;
    return StartGame(problem);
}

bool MenuWindow::StartGame(std::string& problem) {
    if (SelectedPlayer == Side::None) return problem = "no side chosen", false;
    SetMap();
    if (!MatchFlow::LoadMap(SelectedMap, problem)) return false;
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::StartMatch, std::any(SelectedPlayer));
    if (LoadingWindow* loading = LoadingWindow::Find()) {
        loading->Show();
    } else if (!MatchFlow::StartRound(problem)) {
        return false;
    }
    Hide();
    return true;
}
