// What the content build steps and the game's first configuration read cost.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/generators/Canvas.h"
#include "content/generators/FacePainter.h"
#include "content/generators/LeaderboardPalette.h"
#include "content/generators/MapPainter.h"
#include "content/generators/SoundSynth.h"

namespace {

// Times the content generators one by one, then the parsing of the finished configuration. Each
// benchmark stands alone, and its results go to the optimiser barrier so that the work can't be
// dropped. Canvases are made inside the timed loops, so their allocation counts towards the
// painting.
void BM_PaintNextbotFace(benchmark::State& state) {
    int index = 0;
    for (auto _ : state) {
        content::Canvas canvas(256, 256);
        // Cycles through indices 0 to 39, so the mean covers different faces; a run of fewer than
        // 40 iterations sees only the first ones.
        content::FacePainter::Paint(canvas, index++ % 40);
        benchmark::DoNotOptimize(canvas.Pixel(128, 128));
    }
}
BENCHMARK(BM_PaintNextbotFace)->Unit(benchmark::kMillisecond);

void BM_PaintMapPreview(benchmark::State& state) {
    for (auto _ : state) {
        content::Canvas canvas(1280, 720);
        content::MapPainter::Paint(canvas, "BigCity");
        benchmark::DoNotOptimize(canvas.Pixel(640, 360));
    }
}
BENCHMARK(BM_PaintMapPreview)->Unit(benchmark::kMillisecond);

void BM_SynthesiseNextbotLoop(benchmark::State& state) {
    int index = 0;
    // The same cycle of 40 as for the faces, so no single sound decides the result.
    for (auto _ : state) benchmark::DoNotOptimize(content::SoundSynth::NextbotLoop(index++ % 40));
}
BENCHMARK(BM_SynthesiseNextbotLoop)->Unit(benchmark::kMillisecond);

void BM_PickNicknameColours(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::LeaderboardPalette::Generate(
            static_cast<int>(state.range(0)), {content::Rgba(1.f)}));
    }
}
BENCHMARK(BM_PickNicknameColours)->Arg(44)->Unit(benchmark::kMillisecond);

// The game parses the whole configuration once at start-up; this is that parse.
void BM_ParseShippedConfiguration(benchmark::State& state) {
    // The file is read before the loop: disk time stays out, and the parse alone is measured.
    std::ifstream file(NEXTBOTS_CONTENT_DIR "/Configuration.json");
    std::stringstream text;
    text << file.rdbuf();
    const std::string json = text.str();
    // With exceptions off, malformed text yields a discarded value instead of throwing.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(json, nullptr, false));
    // Turns the result into bytes per second as well, which stays comparable when the
    // configuration grows.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ParseShippedConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
