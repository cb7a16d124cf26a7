#include "content/maps/Common.h"

void Ground(MapWriter& map, float half, const std::string& material) {
    map.Floor(0.f, 0.f, half * 2.f, half * 2.f, 0.f, material);
    // Only the ground itself: the tops of crates and fountains are no place for loot.
    map.Area("Loot", {0.f, 0.3f, 0.f}, {half * 2.f - 4.f, 1.2f, half * 2.f - 4.f});
    map.FallOut({0.f, -30.f, 0.f}, {half * 8.f, 10.f, half * 8.f});
    map.SpawnCenter({0.f, 0.f, 0.f});
    map.LootManager({0.f, 0.f, 0.f});
}
