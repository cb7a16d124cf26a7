#include "game/match/Map.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/MatchChoice.h"
#include "game/match/Level.h"
#include "game/tools/NavMeshTools.h"

void Map::Start() {
    // A map loaded before the first frame (a batch of console commands) keeps the lobby away.
    if (!CurrentLevel) ShowLobby(true);
}

void Map::LoadMap(Configuration::MapType map) {
    DestroyMap();
    const std::string path = "Maps/Map_" + std::string(NameOf(map));
    if (!engine::Resources::Instantiate(path, &GetGameObject()))
        engine::Log::Error("map ", NameOf(map), " could not be loaded");
}

void Map::DestroyMap() {
    if (CurrentLevel) engine::Destroy(&CurrentLevel->GetGameObject());
    CurrentLevel = nullptr;
}

void Map::ShowLobby(bool active) {
    if (_lobbyPreviewRoot)
        Tovrin::Tools::SceneObjectsTools::DestroyChilds(_lobbyPreviewRoot->GetTransform());
    if (active && _lobbyPreviewRoot) {
        const auto type = MatchChoice::MenuMap();
        if (auto* preview = engine::Resources::Instantiate(
                "Lobby/Lobby_" + std::string(NameOf(type)), _lobbyPreviewRoot.Get())) {
            preview->GetTransform().SetLocalPosition(engine::Vec3(0.f));
            preview->GetTransform().SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
        }
    }
    if (_lobbyObject) _lobbyObject->SetActive(active);
}

Level* LoadedLevel() {
    const Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}

StatusOfGame CurrentGameStatus() {
    const Map* map = Map::Instance();
    return map ? map->GameStatus : StatusOfGame::Menu;
}

void SetGameStatus(StatusOfGame status) {
    if (Map* map = Map::Instance()) map->GameStatus = status;
}
