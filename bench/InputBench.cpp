// What input costs a frame: applying a frame's events, then the queries a match makes
// (movement axes, every action, a scan of the pointers for the touch widgets).
#include <benchmark/benchmark.h>

#include "engine/platform/Input.h"

using engine::Input;

namespace {

constexpr const char* kActions[] = {"Jump", "Attack", "Aim",     "Camera",
                                    "Car",  "Back",   "Console", "Run"};

void QueryLikeAMatch() {
    float sum = 0.f;
    sum += Input::GetAxis("Horizontal") + Input::GetAxis("Vertical");
    sum += Input::GetAxis("Mouse X") + Input::GetAxis("Mouse Y");
    for (const char* action : kActions) sum += Input::GetButton(action) ? 1.f : 0.f;
    for (const char* action : kActions) sum += Input::GetButtonDown(action) ? 1.f : 0.f;
    for (const auto& p : Input::Pointers()) sum += p.delta.x;
    benchmark::DoNotOptimize(sum);
}

// `range(0)` fingers on the screen, each moving every frame, with two keys held.
void BM_InputFrame(benchmark::State& state) {
    Input::Reset();
    const int fingers = static_cast<int>(state.range(0));
    for (int id = 0; id < fingers; ++id)
        Input::PointerDown(id, {100.f * static_cast<float>(id), 300.f});
    Input::KeyDown(SDLK_w, false);
    Input::KeyDown(SDLK_LSHIFT, false);
    Input::BeginFrame();
    float x = 0.f;
    for (auto _ : state) {
        x += 1.f;
        for (int id = 0; id < fingers; ++id) Input::PointerMove(id, {x, 300.f});
        Input::MouseMotion({1.f, 0.f});
        Input::BeginFrame();
        QueryLikeAMatch();
    }
    Input::Reset();
}
BENCHMARK(BM_InputFrame)->Arg(0)->Arg(2)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
