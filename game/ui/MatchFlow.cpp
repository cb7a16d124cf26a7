#include "game/ui/MatchFlow.h"

#include "game/match/GameStatus.h"
#include "game/match/Level.h"
#include "game/match/LootManager.h"
#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/sandbox/SandboxWindow.h"

namespace {

// The map owner and the game window every step needs; null with the reason when one is missing.
bool Parts(Map*& map, GameWindow*& window, std::string& problem) {
    map = Map::Instance();
    window = GameWindow::Find();
    if (!map) return problem = "no map owner in the scene", false;
    if (!window) return problem = "no game window in the scene", false;
    return true;
}

WindowCore* MenuOf() {
    const Interface* ui = Interface::Instance();
    return ui ? ui->Windows().Menu.Get() : nullptr;
}

void StopRound(GameWindow& window) {
    window.HideAllTimers();
    window.ShowPlayerHUD(false);
}

}  // namespace

bool MatchFlow::LoadMap(Configuration::MapType type, std::string& problem) {
    Map* map = nullptr;
    GameWindow* window = nullptr;
    if (!Parts(map, window, problem)) return false;
    if (type == Configuration::MapType::None) return problem = "no map to load", false;
    StopRound(*window);
    if (WindowCore* menu = MenuOf()) menu->Hide();
    map->GameStatus = StatusOfGame::Menu;
    map->ShowLobby(false);
    map->LoadMap(type);
    if (!map->CurrentLevel)
        return problem = "map " + std::string(NameOf(type)) + " is missing", false;
    if (SandboxWindow* sandbox = SandboxWindow::Find()) {
        sandbox->Hide();
        sandbox->Prepare();
    }
    return true;
}

bool MatchFlow::StartRound(std::string& problem) {
    Map* map = nullptr;
    GameWindow* window = nullptr;
    if (!Parts(map, window, problem)) return false;
    if (!map->CurrentLevel) return problem = "no map loaded (map.load <Type> first)", false;
    if (window->RoundTimerActive()) return problem = "the round clock is already running", false;
    map->ShowLobby(false);
    map->GameStatus = StatusOfGame::Game;
    window->ShowPlayerHUD(true);
    window->StartGame();
    return true;
}

bool MatchFlow::RestartRound(std::string& problem) {
    Map* map = nullptr;
    GameWindow* window = nullptr;
    if (!Parts(map, window, problem)) return false;
    Level* level = map->CurrentLevel.Get();
    if (!level) return problem = "no map loaded (map.load <Type> first)", false;
    window->HideAllTimers();
    window->PlayerCarOut();
    level->ShowSpectatingCamera(false);
    level->CreatePlayers();
    if (LootManager* loot = LootManager::Instance()) loot->ForceClear();
    return StartRound(problem);
}

bool MatchFlow::LeaveMatch(std::string& problem) {
    Map* map = Map::Instance();
    if (!map) return problem = "no map owner in the scene", false;
    // The round clock must not go on to end a round on a map that is gone.
    if (GameWindow* window = GameWindow::Find()) StopRound(*window);
    // Nothing of the match stays over the menu: a loading window would start a round.
    if (const Interface* ui = Interface::Instance()) {
        const auto windows = ui->Windows();
        for (const auto& window :
             {windows.Loading, windows.Respawn, windows.Spectating, windows.Sandbox})
            if (window) window->Hide();
    }
    map->DestroyMap();
    map->GameStatus = StatusOfGame::Menu;
    // The menu brings the lobby of the campaign's map with it.
    if (WindowCore* menu = MenuOf())
        menu->Show();
    else
        map->ShowLobby(true);
    return true;
}
