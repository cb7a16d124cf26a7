#pragma once
// A bot match on a shipped map for the benchmarks: the idle user among 15 humans and the
// nextbots asked for, the countdown started, at 1/60 s frames, preferences in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"  // before AudioSystem.h, which needs it whole
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/GameScene.h"
#include "game/data/Saves.h"
#include "game/match/AgentTypes.h"
#include "game/match/GameStatus.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"

namespace bench {

constexpr float kFrame = 1.f / 60.f;

// Where nextbots beyond the level's roster appear: in front of the user, as the sandbox
// places them, or in the nextbots' zone.
enum class Spawn { BesideUser, InNextbotsZone };

// The game's scene as it starts, seeded, with the shipped navigation bakes.
inline void BuildScene(engine::Scene& scene) {
    engine::Random::Seed(1);
    engine::Time::Reset();
    scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<engine::Navigation>(GameAgentTypes())
        .SetBakeDirectory(std::filesystem::path(NEXTBOTS_CONTENT_DIR) /
                          engine::Navigation::kBakeFolder);
    scene.AddSystem<engine::AudioSystem>();
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
}

struct Match {
    engine::Scene scene;

    Match(Configuration::MapType map, int nextbots, Spawn spawn,
          Configuration::PlayerType side = Configuration::PlayerType::Human) {
        BuildScene(scene);
        MenuWindow::SelectedPlayer = side;
        Map::Instance()->ShowLobby(false);
        Map::Instance()->LoadMap(map);
        scene.Frame(kFrame);
        Level& level = *Map::Instance()->CurrentLevel;
        const auto& roster = Configuration::Data()->Nextbots();
        while (static_cast<int>(level.Nextbots.size()) < nextbots) {
            const auto& kind = roster[level.Nextbots.size() % roster.size()];
            if (spawn == Spawn::BesideUser)
                level.SandboxSpawnNextbot(kind);
            else
                level.AddNextbot(kind);
        }
        // The idle user would be caught and end the round early: it outlasts the minute.
        Player::Instance()->SetHealth(1e9f);
        SetGameStatus(Interface::StatusOfGame::Game);
        dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game).StartGame();
    }
    ~Match() { Saves::Unload(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(kFrame);
    }
};

// Preferences and saves of the benchmark in a folder of its own, from a clean state.
inline void UseTemporaryDataDirectory(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    engine::DataDirectory::Set(dir.string());
    engine::Prefs::Open((dir / "prefs.sqlite").string());
}

// Milliseconds per frame as a counter over `frames` timed frames.
inline benchmark::Counter MillisecondsPerFrame(long frames) {
    return benchmark::Counter(static_cast<double>(frames) / 1000.0,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
