// bake_navmeshes <content-dir>: loads every shipped map as the game does and writes the
// navigation meshes of each agent type into <content-dir>/NavMeshes, under the keys the
// game's cache uses, so a map loads its meshes instead of building them.
#include <filesystem>
#include <iostream>

#include "engine/audio/AudioListener.h"  // before AudioSystem.h, which needs it whole
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/GameScene.h"
#include "game/data/Saves.h"
#include "game/match/AgentTypes.h"
#include "game/match/Map.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;

// Saves and preferences of the game's start-up go to a folder of their own, then away.
struct ScratchData {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "nextbots-bake-navmeshes";
    ScratchData() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::DataDirectory::Set(dir.string());
        engine::Prefs::Open((dir / "prefs.sqlite").string());
    }
    ~ScratchData() {
        Saves::Unload();
        engine::Prefs::Close();
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bake_navmeshes <content-dir>\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = content / engine::Navigation::kBakeFolder;
    std::filesystem::remove_all(out);  // meshes of maps as they were are stale
    ScratchData scratch;
    int failures = 0;
    {
        engine::Scene scene;
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::AudioSystem>();  // the silent mixer
        // Every mesh built is kept, however quick.
        auto& navigation = scene.AddSystem<engine::Navigation>(GameAgentTypes(), out, -1.0);
        BuildGameScene(scene, content.string());
        for (Configuration::MapType map : Configuration::MapsOrder()) {
            Map::Instance()->LoadMap(map);
            scene.Frame(kFrameSeconds);
            for (int type = 0; type < static_cast<int>(navigation.AgentTypes().size()); ++type) {
                if (navigation.Mesh(type)) continue;
                engine::Log::Error("bake: no ", navigation.AgentTypes()[type].name, " mesh for ",
                                   NameOf(map));
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
