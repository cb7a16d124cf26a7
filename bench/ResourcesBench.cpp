// The cost of spawning from templates during a match: a cached look-up, and a clone of a
// participant-sized tree (root, a dozen children, a component on each).
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    explicit Marker(int value) : value_(value) {}

private:
    int value_;
};

void RegisterParticipant() {
    Resources::RegisterTemplate("Bench/Participant", [](GameObject& root) {
        root.AddComponent<Marker>(0);
        for (int i = 0; i < 12; ++i)
            root.GetScene().CreateObject("Part", &root)->AddComponent<Marker>(i);
    });
}

void BM_LoadCachedTemplate(benchmark::State& state) {
    Scene scene;
    RegisterParticipant();
    for (auto _ : state) benchmark::DoNotOptimize(Resources::Load("Bench/Participant"));
}
BENCHMARK(BM_LoadCachedTemplate);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Scene scene;
    RegisterParticipant();
    GameObject* level = scene.CreateObject("Level");
    for (auto _ : state) {
        GameObject* copy = Resources::Instantiate("Bench/Participant", level, {1.f, 0.f, 2.f},
                                                  Quat(1.f, 0.f, 0.f, 0.f));
        scene.Destroy(copy);
        scene.Frame(0.f);
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
