// A map file: built into the game's map owner as a map is loaded, the level started (its
// participants created, its navigation built), a few frames played, then unloaded.
#include <string>

#include "engine/resources/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/HeadlessGame.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::HeadlessGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene& scene = fuzz::HeadlessGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Resources::RegisterTemplate("Fuzz/Map_Input", [text](engine::GameObject& root) {
        MapLoader::BuildMap(root, text, "fuzz input");
    });
    Map* map = Map::Instance();
    fuzz::Check(map != nullptr, "the game has its map owner");
    map->DestroyMap();
    map->ShowLobby(false);
    engine::Resources::Instantiate("Fuzz/Map_Input", &map->GetGameObject());
    fuzz::Frames(scene, 3);
    map->DestroyMap();
    map->ShowLobby(true);
    fuzz::Frames(scene, 1);
    // The same file as a lobby preview.
    engine::GameObject* preview = scene.CreateObject("Preview");
    MapLoader::BuildLobby(*preview, text, "fuzz input");
    engine::Destroy(preview);
    fuzz::Frames(scene, 1);
    return 0;
}
