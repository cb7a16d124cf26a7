// Crowds of nextbots with 15 humans (the idle user among them) on BigCity and Backrooms:
// 50, 200 and 1,000 nextbots. The countdown and the bots' first seconds run untimed; then
// ten seconds of round are timed. Reports CPU per frame and the agents on the meshes.
#include <memory>

#include "bench/BenchMatch.h"
#include "game/match/Nextbot.h"

namespace {

constexpr int kWarmFrames = 16 * 60;  // the countdown, and the nextbots' wait before they wander
constexpr int kTimedFrames = 10 * 60;

void BM_Crowd(benchmark::State& state) {
    const auto map =
        state.range(0) == 0 ? Configuration::MapType::BigCity : Configuration::MapType::Backrooms;
    const int nextbots = static_cast<int>(state.range(1));
    bench::UseTemporaryDataDirectory("nextbots-crowd-bench");
    long frames = 0;
    int onMesh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<bench::Match>(map, nextbots, bench::Spawn::InNextbotsZone);
        match->Frames(kWarmFrames);
        state.ResumeTiming();
        match->Frames(kTimedFrames);
        frames += kTimedFrames;
        state.PauseTiming();
        onMesh = 0;
        for (const auto& bot : Map::Instance()->CurrentLevel->Nextbots)
            if (bot && bot->Agent() && bot->Agent()->IsOnNavMesh()) ++onMesh;
        match.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(NameOf(map)));
    state.counters["ms_per_frame"] = bench::MillisecondsPerFrame(frames);
    state.counters["on_mesh"] = onMesh;
    engine::Prefs::Close();
}

BENCHMARK(BM_Crowd)
    ->ArgsProduct({{0, 1}, {50, 200, 1000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
