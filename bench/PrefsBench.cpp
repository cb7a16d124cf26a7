// What the game pays at its save points and at start-up: saving the preference keys changed
// in a session, opening and loading the store, and the atomic write of the save file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Files.h"
#include "engine/prefs/PreferencesStore.h"

using namespace engine;

namespace {

std::string TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nextbots-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::string Key(int i) {
    return "QuestTask_" + std::to_string(i);
}

// A pause with `range(0)` changed keys: one transaction in the WAL.
void BM_SaveChangedKeys(benchmark::State& state) {
    const std::string folder = TempFolder();
    PreferencesStore store(folder + "/prefs.sqlite");
    const int keys = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < keys; ++i) store.SetInt(Key(i), round + i);
        benchmark::DoNotOptimize(store.Save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// Start-up: open a store of `range(0)` keys, check it, load every value.
void BM_OpenAndLoad(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string path = folder + "/prefs.sqlite";
    {
        PreferencesStore store(path);
        for (int i = 0; i < state.range(0); ++i) store.SetInt(Key(i), i);
        store.Save();
    }
    for (auto _ : state) {
        PreferencesStore store(path);
        benchmark::DoNotOptimize(store.GetInt(Key(0)));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenAndLoad)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// What game code does every frame it reads a saved value.
void BM_GetInt(benchmark::State& state) {
    PreferencesStore store(PreferencesStore::kInMemory);
    for (int i = 0; i < 40; ++i) store.SetInt(Key(i), i);
    const std::string key = Key(17);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetInt);

// The save file: `range(0)` bytes written, synced and renamed into place.
void BM_WriteAtomic(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(Files::WriteAtomic(folder + "/data", text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteAtomic)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
