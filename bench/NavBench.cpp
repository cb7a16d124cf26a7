// Navigation speed on a city-sized map: mesh build, path queries, a crowd frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"

using namespace engine;

namespace {

// Three open decks joined by ramps, the way a car park is built.
void AddCarPark(NavMeshBuildInput& map, Vec3 corner) {
    // Each slab is 0.3 m thick and centred 0.15 m below its storey height, so the walkable tops
    // land on 4, 8 and 12 m.
    for (int level = 1; level <= 3; ++level) {
        map.AddBox(corner + Vec3{10.f, level * 4.f - 0.15f, 10.f}, {20.f, 0.3f, 20.f});
        // A ramp climbs 4 m over a 12 m run, about 18.4 degrees. That slope is 12.65 m long, so
        // the 12.8 m box reaches slightly past both ends. The sign flips with the level, which
        // makes successive ramps lean opposite ways.
        const float rise = std::atan2(4.f, 12.f);
        map.AddBox(corner + Vec3{-2.f, level * 4.f - 2.f, 10.f}, {4.f, 0.3f, 12.8f},
                   glm::angleAxis(rise * (level % 2 ? 1.f : -1.f), kRight));
    }
    for (float x : {1.f, 19.f})
        for (float z : {1.f, 19.f}) map.AddBox(corner + Vec3{x, 6.f, z}, {0.6f, 12.f, 0.6f});
}

// Steps up the side of a building onto its roof.
void AddStairs(NavMeshBuildInput& map, Vec3 foot, float height) {
    // The count rounds down: a height of 5.1 m gives 20 steps ending at 5.0 m, and the rise left
    // to the roof stays below one 0.25 m step.
    const int steps = static_cast<int>(height / 0.25f);
    for (int i = 0; i < steps; ++i) {
        const float top = 0.25f * static_cast<float>(i + 1);
        // Every step is a solid block from the foot up to its own top, so there is no space under
        // the stairs for the mesh to fill.
        map.AddBox(foot + Vec3{0.f, top * 0.5f, i * 0.3f + 0.15f}, {2.f, top, 0.3f});
    }
}

// A 200 x 200 m block grid of buildings with streets, some stairs to roofs and car parks.
NavMeshBuildInput City() {
    NavMeshBuildInput map;
    // The fixed seed gives every benchmark here the same city, which keeps their numbers
    // comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(6.f, 14.f), height(3.f, 24.f);
    map.AddBox({0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const Vec3 block{-100.f + 20.f * i + 10.f, 0.f, -100.f + 20.f * j + 10.f};
            // This picks 9 of the 100 blocks, for example (0,0), (1,5) and (3,4). They draw no
            // random numbers, so changing the rule also changes the size of the buildings that
            // follow.
            if ((i * 7 + j * 3) % 11 == 0) {
                AddCarPark(map, block - Vec3{7.f, 0.f, 7.f});
                continue;
            }
            const Vec3 footprint{size(random), height(random), size(random)};
            const float yaw = (i + j) % 3 == 0 ? 0.3f : 0.f;
            map.AddBox(block + Vec3{0.f, footprint.y * 0.5f, 0.f}, footprint,
                       glm::angleAxis(yaw, kUp));
            // AddStairs lays unrotated boxes, so turned buildings are left out. The foot is set
            // back by the length of the flight: a 5 m building needs 20 steps of 0.3 m, so it
            // starts 6 m before the wall.
            if ((i + 2 * j) % 5 == 0 && yaw == 0.f && footprint.y < 8.f)
                AddStairs(map,
                          block + Vec3{0.f, 0.f, -footprint.z * 0.5f - footprint.y / 0.25f * 0.3f},
                          footprint.y);
        }
    }
    // The volume carries the same name that CityAreas registers; the two strings have to match.
    map.volumes.push_back({Vec3{0.f}, {200.f, 2.f, 200.f}, Quat{1.f, 0.f, 0.f, 0.f}, "Loot"});
    return map;
}

NavAreas CityAreas() {
    NavAreas areas;
    areas.Register("Loot");
    return areas;
}

void BM_BuildCityNavMesh(benchmark::State& state) {
    const NavMeshBuildInput map = City();
    const NavAreas areas = CityAreas();
    std::size_t bytes = 0;
    for (auto _ : state) {
        NavMeshData data = NavMeshBuilder::Build(map, NavAgentType{}, areas);
        // Cleared in each iteration so that the counter shows the size of one mesh, not the sum of
        // three builds.
        bytes = 0;
        for (const auto& tile : data.tiles) bytes += tile.size();
        benchmark::DoNotOptimize(data.tiles.data());
    }
    // Counts the triangles of the input geometry, not the polygons of the finished mesh.
    state.counters["triangles"] = static_cast<double>(map.indices.size() / 3);
    state.counters["mesh_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_BuildCityNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same map again on a later load: the mesh comes from the disk cache.
void BM_LoadCityNavMeshFromCache(benchmark::State& state) {
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "nav-bench-cache";
    // A cache left by an earlier run would turn the first Build below into a load.
    std::filesystem::remove_all(cache);
    const NavMeshBuildInput map = City();
    Scene scene;
    auto& navigation =
        scene.AddSystem<Navigation>(std::vector<NavAgentType>{NavAgentType{}}, cache, 0.0);
    // This untimed build fills the cache, so the timed ones can read from it.
    navigation.Build(map);
    for (auto _ : state) navigation.Build(map);
    state.counters["from_cache"] = navigation.Report(0).fromCache;
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_LoadCityNavMeshFromCache)->Unit(benchmark::kMillisecond)->Iterations(5);

// Misses are drawn again until `count` points are found. The navigation must already be built with
// walkable ground near y = 0, or the loop does not end.
std::vector<Vec3> RandomMeshPoints(const Navigation& navigation, int count, std::mt19937& random) {
    std::uniform_real_distribution<float> across(-100.f, 100.f);
    std::vector<Vec3> points;
    while (static_cast<int>(points.size()) < count)
        if (auto hit =
                navigation.SamplePosition({across(random), 0.f, across(random)}, 1.f, kAllAreas))
            points.push_back(hit->position);
    return points;
}

double Percentile(std::vector<double> values, double fraction) {
    // The values must not be empty. For 10,000 of them, 0.5 gives index 4999 and 0.99 gives index
    // 9899. The vector is a copy because nth_element reorders it.
    auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// 10,000 paths between random street points; p50 and p99 of a single query in microseconds.
void BM_CityPathQueries(benchmark::State& state) {
    Scene scene;
    auto& navigation = scene.AddSystem<Navigation>();
    navigation.Build(City());
    std::mt19937 random(11);
    const std::vector<Vec3> points = RandomMeshPoints(navigation, 1000, random);
    constexpr int kQueries = 10'000;
    std::vector<double> micros(kQueries);
    int complete = 0;
    for (auto _ : state) {
        complete = 0;
        for (int q = 0; q < kQueries; ++q) {
            // Query 0 goes from point 0 to 3, query 1 from 1 to 10. With 1000 points the two
            // indices never coincide, as 6q + 3 is odd, and the pairs repeat after 1000 queries.
            const Vec3 from = points[q % points.size()], to = points[(q * 7 + 3) % points.size()];
            const auto start = std::chrono::steady_clock::now();
            NavPath path = navigation.CalculatePath(from, to, kAllAreas);
            micros[q] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            complete += path.status == NavPathStatus::Complete;
        }
    }
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["complete_share"] = static_cast<double>(complete) / kQueries;
}
BENCHMARK(BM_CityPathQueries)->Unit(benchmark::kMillisecond)->Iterations(1);

// A frame of a crowd of chasers crossing the city.
void BM_CityCrowdFrame(benchmark::State& state) {
    Scene scene;
    auto& navigation = scene.AddSystem<Navigation>();
    navigation.Build(City());
    std::mt19937 random(5);
    // Two points per agent: the even index is its start, the odd one its first destination.
    const std::vector<Vec3> points =
        RandomMeshPoints(navigation, static_cast<int>(state.range(0)) * 2, random);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = scene.CreateObject("agent");
        object->GetTransform().SetPosition(points[2 * i]);
        agents.push_back(object->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(points[2 * i + 1]);
    }
    int next = 0;
    for (auto _ : state) {
        scene.Frame(1.f / 60.f);
        // Agents without a path get a new goal inside the timed loop, so the cost of these
        // requests is part of the frame.
        for (NavMeshAgent* agent : agents)
            if (!agent->HasPath()) agent->SetDestination(points[next++ % points.size()]);
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CityCrowdFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
