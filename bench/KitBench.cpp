// The first-person kit at work: the firing range with the arms in view, the rifle held at 600
// rounds a minute, 200 bullet holes showing and 50 casings lying about, at 1/60 s frames.
// Reports CPU per frame and the allocations per frame after warm-up (counted by the global
// operator new of this program). "WithPhysics" runs the whole scene frame, the physics step of
// the range and its casings included; "KitOnly" leaves the physics out to show the kit's share.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioListener.h"  // before AudioSystem.h, which needs it whole
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "kit/bullets/Casings.h"
#include "kit/bullets/ImpactEffects.h"
#include "kit/character/Character.h"
#include "kit/range/FiringRange.h"
#include "kit/weapons/Weapon.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this program's operator new is malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.f / 60.f;

void KitFrame(benchmark::State& state, bool physics) {
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    engine::Scene scene;
    if (physics) scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<engine::AudioSystem>();
    kit::FiringRange::Build(scene, {0.f, 0.f, 0.f}, 2);
    kit::Character* character = kit::FiringRange::FindCharacter(scene);
    auto* rifle = static_cast<kit::Weapon*>(character->GetEquippedWeapon());
    kit::ImpactEffects& impacts = *kit::ImpactEffects::Instance();
    impacts.decalSeconds = 1e6f;
    for (int i = 0; i < 200; ++i)
        impacts.Spawn({engine::Random::Range(-5.f, 5.f), engine::Random::Range(0.5f, 5.f), 25.8f},
                      {0.f, 0.f, -1.f}, kit::Surface::Concrete);
    for (int i = 0; i < 50; ++i)
        kit::Casings::Instance()->Eject({engine::Random::Range(-3.f, 3.f), 1.4f, 2.f},
                                        engine::Quat(1.f, 0.f, 0.f, 0.f), {0.5f, 1.f, 0.f});
    character->HoldTrigger(1e9f);
    // Warm-up: every pooled bullet, hole and casing used once, every buffer at its size.
    for (int i = 0; i < 60 * 12; ++i) {
        rifle->ammunitionCurrent = 30;
        scene.Frame(kFrame);
    }
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        rifle->ammunitionCurrent = 30;
        scene.Frame(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["impacts"] = impacts.LiveCount();
    state.counters["casings"] = kit::Casings::Instance()->LiveCount();
    state.counters["objects"] = scene.ObjectCount();
}

void BM_KitFrameWithPhysics(benchmark::State& state) {
    KitFrame(state, true);
}
void BM_KitFrameKitOnly(benchmark::State& state) {
    KitFrame(state, false);
}
BENCHMARK(BM_KitFrameWithPhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitFrameKitOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
