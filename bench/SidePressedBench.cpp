// A side pressed in the menu until the campaign's map is ready to play: the menu's side
// button loads the map behind the loading window, and the frame after it brings the level to
// life with the user, the nextbots and the humans on navigation read from the bake. One
// fresh game per iteration, as a player starting a match after launch meets it.
#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchMatch.h"

namespace {

struct Menu {
    engine::Scene scene;

    Menu() {
        bench::BuildScene(scene);
        scene.Frame(bench::kFrame);
    }
    ~Menu() { Saves::Unload(); }
};

// The roster made and every participant on its navigation.
bool Ready(const Level* level) {
    return level && level->User() && !level->Nextbots.empty() && !level->Humans.empty();
}

void BM_SidePressed(benchmark::State& state) {
    const auto index = static_cast<int>(state.range(0));
    const auto side =
        state.range(1) ? Configuration::PlayerType::Nextbot : Configuration::PlayerType::Human;
    bench::UseTemporaryDataDirectory("nextbots-side-pressed-bench");
    for (auto _ : state) {
        auto menu = std::make_unique<Menu>();
        Saves::Location() = index;
        std::string problem;
        const auto start = std::chrono::steady_clock::now();
        if (!MenuWindow::Find()->Play(side, problem)) {
            state.SkipWithError(problem.c_str());
            break;
        }
        menu->scene.Frame(bench::kFrame);
        const auto end = std::chrono::steady_clock::now();
        if (!Ready(LoadedLevel())) {
            state.SkipWithError("the level has no roster after its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        menu.reset();
    }
    state.SetLabel(std::string(NameOf(Configuration::MapsOrder()[index])) + " " +
                   std::string(NameOf(side)));
    engine::Prefs::Close();
}

BENCHMARK(BM_SidePressed)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 1}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
