// Whole rounds on the shipped maps: the countdown and a one-minute clock with 15 humans
// (the idle user among them) and 6 nextbots, at 1/60 s frames. Reports CPU per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kRoundFrames = 70 * 60;  // countdown and clock

struct Round {
    engine::Scene scene;

    explicit Round(Configuration::MapType map) {
        engine::Random::Seed(1);
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::Navigation>(GameAgentTypes());
        scene.AddSystem<engine::AudioSystem>();
        BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        Map::Instance()->ShowLobby(false);
        Map::Instance()->LoadMap(map);
        scene.Frame(kFrame);
        Level& level = *Map::Instance()->CurrentLevel;
        const auto& roster = Configuration::Data()->Nextbots();
        while (level.Nextbots.size() < 6) level.SandboxSpawnNextbot(roster[level.Nextbots.size()]);
        // The idle user would be caught and end the round early: it outlasts the minute.
        Player::Instance()->SetHealth(1e9f);
        SetGameStatus(Interface::StatusOfGame::Game);
        dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game).StartGame();
    }
};

void BM_Round(benchmark::State& state) {
    const auto map = Configuration::MapsOrder()[static_cast<std::size_t>(state.range(0))];
    const auto dir = std::filesystem::temp_directory_path() / "nextbots-round-bench";
    std::filesystem::create_directories(dir);
    engine::DataDirectory::Set(dir.string());
    engine::Prefs::Open((dir / "prefs.sqlite").string());
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Time::Reset();
        auto round = std::make_unique<Round>(map);
        state.ResumeTiming();
        for (int i = 0; i < kRoundFrames; ++i) round->scene.Frame(kFrame);
        frames += kRoundFrames;
        state.PauseTiming();
        round.reset();
        Saves::Unload();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(NameOf(map)));
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Prefs::Close();
}

BENCHMARK(BM_Round)
    ->DenseRange(0, static_cast<int>(Configuration::MapsOrder().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
