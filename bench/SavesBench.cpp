// What a save costs the frame that makes it: the round end saves gold, ranks and the rating
// (two hundred rivals) while the round-end window animates. Wall time, since the disk's
// flushes are the cost; the machine's other work shows in it, so compare medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Saves.h"

namespace {

class SavedGame {
public:
    SavedGame() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nextbots-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::DataDirectory::Set(folder_);
        engine::Prefs::Open(folder_ + "/prefs.sqlite");
        for (int i = 0; i < 200; ++i)
            Saves::Data().Users.push_back({"RIVAL " + std::to_string(i), i, i * 37, i * 11});
        Saves::Save();
        engine::Prefs::Flush();
    }
    ~SavedGame() {
        Saves::Unload();
        engine::Prefs::Close();
        std::filesystem::remove_all(folder_);
    }

    // What a round's end changes before it saves.
    void PlayARound(int round) {
        Saves::Coins() += 25;
        Saves::Level() = round;
        Saves::PlayerHumanKills() += 3;
        Saves::Data().PlayerInfo.Coins += 25;
        Saves::Data().Users[round % 200].Coins += 40;
    }

private:
    engine::Scene scene_;  // the save status object's
    std::string folder_;
};

// The frame's share: the save as the round end calls it.
void BM_RoundEndSave(benchmark::State& state) {
    SavedGame game;
    int round = 0;
    for (auto _ : state) {
        game.PlayARound(++round);
        Saves::Save();
    }
    engine::Prefs::Flush();
}
BENCHMARK(BM_RoundEndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Until the save is on the disk, as a quit waits for it.
void BM_RoundEndSaveToDisk(benchmark::State& state) {
    SavedGame game;
    int round = 0;
    for (auto _ : state) {
        game.PlayARound(++round);
        Saves::Save();
        engine::Prefs::Flush();
    }
}
BENCHMARK(BM_RoundEndSaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
