// What the user's own participant costs a BigCity round (countdown and a one-minute clock, 15
// humans, 6 nextbots, 1/60 s frames): the idle user (round_bench's case), a human running
// about, looking and firing an automatic rifle with magazines to spare, and a nextbot running
// at full stick while looking. Reports CPU per frame; the difference to the idle user is the
// user's cost.
#include <memory>

#include "bench/BenchMatch.h"
#include "engine/platform/Input.h"
#include "game/player/Character.h"
#include "game/player/LookZone.h"

namespace {

constexpr int kRoundFrames = 70 * 60;

enum class Play { Idle = 0, HumanFiring = 1, NextbotRunning = 2 };

// One frame of the user's thumbs: the stick pushed, a look drag, the trigger held.
void Drive(Player& player, Play play, int frame) {
    engine::Input::SetAxis("Vertical", 1.f);
    engine::Input::SetAxis("Horizontal", frame % 240 < 120 ? 0.3f : -0.3f);
    if (LookZone* zone = LookZone::Instance()) {
        engine::PointerEventData drag{5, {900.f, 400.f}, {frame % 120 < 60 ? 4.f : -4.f, 0.f}};
        if (frame == 0) zone->OnTouchDown(drag);
        zone->OnTouchContinue(drag);
    }
    if (play != Play::HumanFiring) return;
    if (frame % 60 == 0) player.PickUpLoot(Loot::Type::Weapon_5);  // the rifle, or a magazine
    player.Attack(frame % 60 == 0 ? Player::AttackStatus::Start : Player::AttackStatus::Doing);
}

void BM_UserInRound(benchmark::State& state) {
    const auto play = static_cast<Play>(state.range(0));
    const auto side = play == Play::NextbotRunning ? Configuration::PlayerType::Nextbot
                                                   : Configuration::PlayerType::Human;
    bench::UseTemporaryDataDirectory("nextbots-player-bench");
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<bench::Match>(Configuration::MapType::BigCity, 6,
                                                    bench::Spawn::InNextbotsZone, side);
        engine::Input::Reset();
        state.ResumeTiming();
        for (int frame = 0; frame < kRoundFrames; ++frame) {
            if (Player* player = Player::Instance(); player && play != Play::Idle)
                Drive(*player, play, frame);
            match->Frames(1);
        }
        frames += kRoundFrames;
        state.PauseTiming();
        engine::Input::Reset();
        match.reset();
        state.ResumeTiming();
    }
    state.SetLabel(play == Play::Idle          ? "idle user"
                   : play == Play::HumanFiring ? "human firing"
                                               : "nextbot running");
    state.counters["ms_per_frame"] = bench::MillisecondsPerFrame(frames);
    engine::Prefs::Close();
}

BENCHMARK(BM_UserInRound)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
