// Physics speed on map-sized worlds: ray casts, sphere overlaps, a crowded fixed step.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// The size goes to the collider and the transform keeps its scale. Layer and position are set
// before the collider is attached.
BoxCollider* AddBox(Scene& scene, Vec3 position, Vec3 size, int layer = 0) {
    GameObject* o = scene.CreateObject("box");
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// A 200 x 200 m floor with about a hundred buildings and crates on it, some on the loot layer.
void BuildMap(Scene& scene, std::mt19937& rng) {
    // The floor's top lies at y = 0, and the boxes below are raised by half their height to stand
    // on it. The caller's generator is advanced, so later draws depend on how many are made here.
    AddBox(scene, {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    std::uniform_real_distribution<float> spot(-95.f, 95.f);
    std::uniform_real_distribution<float> side(1.f, 12.f);
    for (int i = 0; i < 100; ++i) {
        const Vec3 size{side(rng), side(rng), side(rng)};
        // Every fifth box goes on layer 21, 20 of the 100.
        AddBox(scene, {spot(rng), size.y * 0.5f, spot(rng)}, size, i % 5 == 0 ? 21 : 0);
    }
}

void BM_Raycasts100k(benchmark::State& state) {
    std::mt19937 rng(7);
    Scene scene;
    auto& world = scene.AddSystem<PhysicsWorld>();
    BuildMap(scene, rng);
    std::uniform_real_distribution<float> spot(-100.f, 100.f);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays;
    // The rays are drawn before timing starts. Downward ones begin 10 m above the floor, well
    // within the 100 m range, so they meet the floor if no box comes first. Shots have their
    // vertical part cut to a tenth, which keeps most of them close to level.
    for (int i = 0; i < 100000; ++i) {
        // Half look straight down for free loot spots, half are shots across the map.
        if (i % 2 == 0)
            rays.push_back({{spot(rng), 10.f, spot(rng)}, -kUp});
        else
            rays.push_back(
                {{spot(rng), 1.5f, spot(rng)}, {unit(rng), unit(rng) * 0.1f, unit(rng)}});
    }
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& r : rays)
            hits += world.Raycast(r.origin, r.direction, 100.f, kAllLayers, false).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
}
BENCHMARK(BM_Raycasts100k)->Unit(benchmark::kMillisecond);

void BM_OverlapSpheres1k(benchmark::State& state) {
    std::mt19937 rng(11);
    Scene scene;
    auto& world = scene.AddSystem<PhysicsWorld>();
    std::uniform_real_distribution<float> spot(-50.f, 50.f);
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene.CreateObject("thing");
        // Layer 19 gets 67 of the 200 objects: 34 spheres, 17 of them triggers, and 33 character
        // controllers. The query mask therefore has to pass over the other 133.
        o->SetLayer(i % 3 == 0 ? 19 : 0);
        o->GetTransform().SetPosition({spot(rng), 1.f, spot(rng)});
        if (i % 2 == 0)
            o->AddComponent<SphereCollider>()->SetTrigger(i % 4 == 0);
        else
            o->AddComponent<CharacterController>();
    }
    std::vector<Vec3> centres;
    for (int i = 0; i < 1000; ++i) centres.push_back({spot(rng), 1.f, spot(rng)});
    for (auto _ : state) {
        std::size_t found = 0;
        // Using the size of the result means that the cost of gathering the hits is measured along
        // with the search.
        for (const Vec3& c : centres) found += world.OverlapSphere(c, 8.f, LayerBit(19)).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(centres.size()));
}
BENCHMARK(BM_OverlapSpheres1k)->Unit(benchmark::kMillisecond);

// One fixed step of a busy round: 30 walking characters and 100 bodies tumbling about.
void BM_StepWith30ControllersAnd100Bodies(benchmark::State& state) {
    std::mt19937 rng(5);
    // Time is shared by the whole process and the library may call this function several times, so
    // the clock is reset and the generator reseeded for every run.
    Time::Reset();
    Scene scene;
    scene.AddSystem<PhysicsWorld>();
    BuildMap(scene, rng);
    std::uniform_real_distribution<float> spot(-60.f, 60.f);
    for (int i = 0; i < 100; ++i) {
        GameObject* o = scene.CreateObject("body");
        // Bodies start between 15 and 24 m up, above the tallest possible building at 12 m, so
        // none begins inside one.
        o->GetTransform().SetPosition({spot(rng), 15.f + static_cast<float>(i % 10), spot(rng)});
        if (i % 2 == 0)
            o->AddComponent<SphereCollider>()->SetRadius(0.4f);
        else
            o->AddComponent<BoxCollider>()->SetSize(Vec3(0.8f));
        o->AddComponent<Rigidbody>();
    }
    std::vector<CharacterController*> walkers;
    std::vector<Vec3> headings;
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (int i = 0; i < 30; ++i) {
        GameObject* o = scene.CreateObject("walker");
        o->GetTransform().SetPosition({spot(rng), 0.05f, spot(rng)});
        auto* c = o->AddComponent<CharacterController>();
        c->SetCenter({0.f, 1.f, 0.f});
        walkers.push_back(c);
        // The small offset leaves y at 0.001 whatever x and z are, so the vector handed to
        // normalize never has zero length, which would give NaN.
        headings.push_back(glm::normalize(Vec3(unit(rng), 0.f, unit(rng)) + Vec3(1e-3f)));
    }
    const float dt = Time::kFixedDeltaTime;
    long step = 0;
    for (auto _ : state) {
        // Walker 0 turns at steps 0 and 100, walker 1 at step 93, walker 2 at 86. The multiples of
        // 7 stay distinct for 30 walkers, so no two turn in the same step.
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Turn now and then, as wandering humans do.
            if ((step + static_cast<long>(i) * 7) % 100 == 0) headings[i] = -headings[i];
            // Speed is 5 m/s along the heading. The extra 0.1 m down per step presses the walker
            // onto the ground, since Move is given the whole displacement.
            walkers[i]->Move(headings[i] * 5.f * dt + Vec3(0.f, -0.1f, 0.f));
        }
        scene.Frame(dt);
        ++step;
    }
}
BENCHMARK(BM_StepWith30ControllersAnd100Bodies)->Unit(benchmark::kMicrosecond);

// A quiet step on a city of a thousand static blocks: what keeping static poses in sync costs.
void BM_StepOnACityOf1000Blocks(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    scene.AddSystem<PhysicsWorld>();
    GameObject* city = scene.CreateObject("city");
    for (int i = 0; i < 1000; ++i) {
        GameObject* block = scene.CreateObject("block", city);
        // Rows of 32 with 6 m spacing leave 2 m between the 4 m blocks. Block 999 is column 7 of
        // row 31, at x = -54 and z = 90.
        block->GetTransform().SetLocalPosition({(i % 32) * 6.f - 96.f, 2.f, (i / 32) * 6.f - 96.f});
        // Here the size comes from the transform's scale, not from SetSize, and the blocks hang
        // under one parent, so a world pose depends on the hierarchy.
        block->GetTransform().SetLocalScale({4.f, 4.f, 4.f});
        block->AddComponent<BoxCollider>();
    }
    for (auto _ : state) scene.Frame(Time::kFixedDeltaTime);
}
BENCHMARK(BM_StepOnACityOf1000Blocks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
