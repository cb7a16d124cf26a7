// One frame of many objects, and many waiting tasks: the per-object cost of the scene's frame.
// Objects without frame hooks against ones with empty hooks: what the scene skips.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Spinner : public Component {
protected:
    void Update() override { GetTransform().Rotate(kUp, 90.f * Time::DeltaTime()); }
};

class Sleeper : public Component {
public:
    Task Nap() {
        for (;;) co_await WaitSeconds(0.5f);
    }

protected:
    void Start() override { StartTask(Nap()); }
};

// A collider, renderer or sound: no frame hook of its own, which the scene learns once.
class Still : public Component {};

// What every such component cost a frame before the scene learnt it.
class EmptyHooks : public Component {
protected:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

template <class T>
void FrameOf(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("o")->AddComponent<T>();
    scene.Frame(1.f / 60.f);
    for (auto _ : state) scene.Frame(1.f / 60.f);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameOfObjectsWithAnUpdate(benchmark::State& state) {
    FrameOf<Spinner>(state);
}
void BM_FrameOfObjectsWithoutFrameHooks(benchmark::State& state) {
    FrameOf<Still>(state);
}
void BM_FrameOfObjectsWithEmptyFrameHooks(benchmark::State& state) {
    FrameOf<EmptyHooks>(state);
}
void BM_FrameOfTasksWaitingOnSeconds(benchmark::State& state) {
    FrameOf<Sleeper>(state);
}

}  // namespace

BENCHMARK(BM_FrameOfObjectsWithAnUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfObjectsWithoutFrameHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfObjectsWithEmptyFrameHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTasksWaitingOnSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
