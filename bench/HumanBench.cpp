// Humans at their heaviest: a BigCity round in which every computer-driven human holds a weapon
// and a jetpack while 6 nextbots hunt them, at 1/60 s frames. Reports CPU per frame and the
// shots in flight.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioListener.h"  // before AudioSystem.h, which needs it whole
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Projectile.h"
#include "game/match/ProjectileScript.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"

namespace {

// Sets up one match by hand, arms its humans, lets it run untimed, then times single frames of the
// same continuing round. Setup order matters: systems go in before the game scene is built, the
// map is loaded and given a frame before its level is used, and the humans are armed once the game
// has started. Shots are counted after every timed frame and averaged at the end.
constexpr float kFrame = 1.f / 60.f;

// Deals the four weapons in turn, so human 5 gets the second one, and gives everyone the jump loot
// too. It reaches only humans already in the level when called.
void Arm(Level& level) {
    const Loot::Type weapons[] = {Loot::Type::Weapon_1, Loot::Type::Weapon_2, Loot::Type::Weapon_3,
                                  Loot::Type::Weapon_4};
    for (std::size_t i = 0; i < level.Humans.size(); ++i) {
        level.Humans[i]->PickUpLoot(weapons[i % 4]);
        level.Humans[i]->PickUpLoot(Loot::Type::Jump);
    }
}

void BM_ArmedFlyingHumans(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "nextbots-human-bench";
    std::filesystem::create_directories(dir);
    engine::DataDirectory::Set(dir.string());
    engine::Prefs::Open((dir / "prefs.sqlite").string());
    // A fixed seed gives the engine's random numbers the same start in each run.
    engine::Random::Seed(3);
    engine::Scene scene;
    scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<engine::Navigation>(GameAgentTypes());
    scene.AddSystem<engine::AudioSystem>(std::make_unique<engine::SilentMixer>());
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
    Map::Instance()->LoadMap(Configuration::MapType::BigCity);
    scene.Frame(kFrame);
    Level& level = *Map::Instance()->CurrentLevel;
    // Nextbots are picked by the current count without wrapping round, so the roster needs at
    // least six entries if the level starts empty. The loop relies on each spawn adding to the
    // list.
    const auto& roster = Configuration::Data()->Nextbots();
    while (level.Nextbots.size() < 6) level.SandboxSpawnNextbot(roster[level.Nextbots.size()]);
    Player::Instance()->SetHealth(1e9f);  // the idle user would end the round
    SetGameStatus(Interface::StatusOfGame::Game);
    dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game).StartGame();
    Arm(level);
    // 600 frames are ten seconds of game time.
    for (int i = 0; i < 600; ++i) scene.Frame(kFrame);  // past the countdown
    long frames = 0;
    std::size_t shots = 0;
    for (auto _ : state) {
        scene.Frame(kFrame);
        ++frames;
        // These searches run inside the timed loop, so their cost is part of the reported frame
        // time.
        shots += scene.FindObjectsOfType<Projectile>().size() +
                 scene.FindObjectsOfType<ProjectileScript>().size();
    }
    // Average per frame: 5,400 shots summed over 1,800 frames give 3. A shot that flies for
    // several frames is counted in each of them. The maximum keeps the divisor above zero.
    state.counters["shots_in_flight"] =
        static_cast<double>(shots) / static_cast<double>(std::max(frames, 1L));
    engine::Prefs::Close();
}
// The iteration count is fixed because the round moves on with each frame: 1,800 frames always
// cover the same 30 seconds after the warm-up, whatever the machine's speed.
BENCHMARK(BM_ArmedFlyingHumans)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
