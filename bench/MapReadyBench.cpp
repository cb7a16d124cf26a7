// A shipped map made ready: Map::LoadMap and the frame that brings its level to life, with
// its navigation meshes read from the bake or, without it, built (cold: an empty cache) or
// read from the cache (warm: the same map loaded once before).
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/BenchMatch.h"

namespace {

struct Ready {
    engine::Scene scene;

    Ready(bool bake, const std::filesystem::path& cache) {
        engine::Random::Seed(1);
        engine::Time::Reset();
        scene.AddSystem<engine::PhysicsWorld>();
        auto& navigation = scene.AddSystem<engine::Navigation>(GameAgentTypes(), cache);
        if (bake)
            navigation.SetBakeDirectory(std::filesystem::path(NEXTBOTS_CONTENT_DIR) /
                                        engine::Navigation::kBakeFolder);
        scene.AddSystem<engine::AudioSystem>();
        BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
        Map::Instance()->ShowLobby(false);
        scene.Frame(bench::kFrame);
    }
    ~Ready() { Saves::Unload(); }

    void Load(Configuration::MapType map) {
        Map::Instance()->LoadMap(map);
        scene.Frame(bench::kFrame);
    }
};

void BM_MapReady(benchmark::State& state) {
    const auto map = Configuration::MapsOrder()[static_cast<std::size_t>(state.range(0))];
    const bool bake = state.range(1) != 0;
    const bool warm = state.range(2) != 0;
    bench::UseTemporaryDataDirectory("nextbots-map-ready-bench");
    const auto cache = std::filesystem::temp_directory_path() / "nextbots-map-ready-cache";
    for (auto _ : state) {
        std::filesystem::remove_all(cache);
        auto ready = std::make_unique<Ready>(bake, cache);
        if (warm) ready->Load(map);
        const auto start = std::chrono::steady_clock::now();
        ready->Load(map);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ready.reset();
    }
    state.SetLabel(std::string(NameOf(map)) + (bake ? " bake" : " no-bake") +
                   (warm ? " warm" : " cold"));
    engine::Prefs::Close();
}

BENCHMARK(BM_MapReady)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
