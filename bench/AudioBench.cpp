// A frame of many playing 3D sources around a listener: the per-source cost of mixing state.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Times scene frames with looping spatial sources spread on a grid near a single listener, and
// separately the making of a clip from raw samples. The sources share one clip, so the first
// benchmark grows with the number of sources and not with sample data. Clip creation needs no
// scene.
void BM_FrameOfPlayingSources(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    scene.AddSystem<AudioSystem>();
    scene.CreateObject("Camera")->AddComponent<AudioListener>();
    const std::vector<float> samples(44100, 0.f);
    auto clip = AudioClip::FromSamples("loop", samples, 1, 44100);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* bot = scene.CreateObject("Nextbot");
        // Rows of 40, one unit apart: source 85 stands at x 5, z 2. With 256 sources x reaches 39,
        // past the maximum distance of 30 set below, while 16 sources stay within 15.
        bot->GetTransform().SetPosition(
            {static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40)});
        auto* source = bot->AddComponent<AudioSource>();
        source->SetClip(clip);
        // The clip lasts one second, so without looping the sources could run out during the timed
        // frames.
        source->SetLoop(true);
        source->SetSpatialBlend(1.f);
        source->SetMaxDistance(30.f);
        source->Play();
    }
    scene.Frame(1.f / 60.f);
    for (auto _ : state) scene.Frame(1.f / 60.f);
    state.counters["ns_per_source"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfPlayingSources)->Arg(16)->Arg(256);

void BM_GeneratedClipOfOneSecond(benchmark::State& state) {
    // Two channels of 44,100 samples each make the one second.
    const std::vector<float> samples(44100 * 2, 0.25f);
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioClip::FromSamples("tone", samples, 2, 44100));
}
BENCHMARK(BM_GeneratedClipOfOneSecond);

}  // namespace

BENCHMARK_MAIN();
