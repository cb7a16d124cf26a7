// Whole rounds on the shipped maps: the countdown and a one-minute clock with 15 humans
// (the idle user among them) and 6 nextbots, at 1/60 s frames. Reports CPU per frame.
#include <memory>

#include "bench/BenchMatch.h"

namespace {

constexpr int kRoundFrames = 70 * 60;  // countdown and clock

void BM_Round(benchmark::State& state) {
    const auto map = Configuration::MapsOrder()[static_cast<std::size_t>(state.range(0))];
    bench::UseTemporaryDataDirectory("nextbots-round-bench");
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<bench::Match>(map, 6, bench::Spawn::BesideUser);
        state.ResumeTiming();
        match->Frames(kRoundFrames);
        frames += kRoundFrames;
        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(NameOf(map)));
    state.counters["ms_per_frame"] = bench::MillisecondsPerFrame(frames);
    engine::Prefs::Close();
}

BENCHMARK(BM_Round)
    ->DenseRange(0, static_cast<int>(Configuration::MapsOrder().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
