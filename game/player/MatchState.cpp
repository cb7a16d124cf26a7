#include "game/player/MatchState.h"

#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"

namespace {

Interface::WindowsPreset Windows() {
    const Interface* ui = Interface::Instance();
    return ui ? ui->Windows() : Interface::WindowsPreset{};
}

bool Open(const engine::Ref<WindowCore>& window) {
    return window && window->Opened();
}

}  // namespace

bool MatchState::RoundEnded() {
    const Interface* ui = Interface::Instance();
    return ui && ui->GameStatus == Interface::StatusOfGame::RoundEnd;
}

bool MatchState::CountdownShowing() {
    const auto* game = dynamic_cast<const GameWindow*>(Windows().Game.Get());
    return game && game->StartTimerActive();
}

bool MatchState::Loading() {
    return Open(Windows().Loading);
}

bool MatchState::RespawnWindowOpen() {
    return Open(Windows().Respawn);
}

Level* MatchState::CurrentLevel() {
    const Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}
