/*
 * Swaps the loaded map and the lobby's preview on demand. LoadMap destroys the old map before it
 * makes the new one, and leaves CurrentLevel for the new level to set. ShowLobby rebuilds the
 * preview only when the wanted one is not already there, then switches the lobby object.
 */
#include "game/match/Map.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/MatchChoice.h"
#include "game/match/Level.h"
#include "game/match/LobbyArrival.h"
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
    // Cleared by hand, so a load that fails afterwards leaves null and not the old level.
    CurrentLevel = nullptr;
}

void Map::ShowLobby(bool active) {
    const std::string preview = "Lobby_" + std::string(NameOf(MatchChoice::MenuMap()));
    // The map and the menu both show the lobby as the game starts: the preview is made once.
    if (!active || !ShowsPreview(preview)) MakePreview(active ? preview : "");
    if (_lobbyObject) _lobbyObject->SetActive(active);
}

bool Map::ShowsPreview(const std::string& name) const {
    if (!_lobbyPreviewRoot) return false;
    // A destroyed child can still be listed for a while; skipping it makes a quick hide and show
    // build a fresh preview.
    for (const engine::GameObject* child : _lobbyPreviewRoot->Children())
        if (child->Name() == name && !child->IsDestroying()) return true;
    return false;
}

void Map::MakePreview(const std::string& name) {
    if (!_lobbyPreviewRoot) return;
    Tovrin::Tools::SceneObjectsTools::DestroyChilds(_lobbyPreviewRoot->GetTransform());
    if (name.empty()) return;
    engine::GameObject* preview =
        engine::Resources::Instantiate("Lobby/" + name, _lobbyPreviewRoot.Get());
    if (!preview) return;
    preview->GetTransform().SetLocalPosition(engine::Vec3(0.f));
    preview->GetTransform().SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    // Either Find may give null, which Begin skips. ShowLobby calls this before it switches the
    // lobby on, so the parts are already hidden when it shows.
    if (auto* arrival = _lobbyObject ? _lobbyObject->GetComponent<LobbyArrival>() : nullptr)
        arrival->Begin({_lobbyObject->Find("Table"), preview->Find("Diorama")});
}

Level* LoadedLevel() {
    const Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}

StatusOfGame CurrentGameStatus() {
    const Map* map = Map::Instance();
    return map ? map->GameStatus : StatusOfGame::Menu;
}

// With no map owner the status is dropped, and CurrentGameStatus goes on answering Menu.
void SetGameStatus(StatusOfGame status) {
    if (Map* map = Map::Instance()) map->GameStatus = status;
}
