#include "content/maps/Common.h"

// A multi-storey car park: five decks four metres apart, joined by ramps at alternate ends,
// a roof deck at 20 m; humans wander up to 20 m above the centre, so every storey is open.
void BuildParking(MapWriter& map) {
    map.Material("slab", {0.55f, 0.55f, 0.55f, 1});
    map.Material("column", {0.68f, 0.68f, 0.66f, 1});
    map.Material("stripe", {0.95f, 0.85f, 0.2f, 1});
    map.Material("car", {0.6f, 0.1f, 0.12f, 1});
    map.Look({0.6f, 0.68f, 0.78f, 1}, {0.62f, 0.66f, 0.72f, 1}, 40, 160, {0.52f, 0.52f, 0.55f, 1}, {40, 70, 0});
    map.Level("Normal", 4, 22);
    Ground(map, 45, "slab");
    constexpr float kStorey = 4.f, kW = 40.f, kD = 60.f;
    for (int level = 1; level <= 5; ++level) {
        const float y = level * kStorey;
        // Each deck leaves a gap for the ramp that arrives from below.
        const float gapZ = level % 2 ? kD / 2.f - 6.f : -kD / 2.f + 6.f;
        map.Floor(-5, 0, kW - 10.f, kD, y, "slab", 0.5f);
        map.Floor(kW / 2.f - 5.f, -gapZ * 0.2f, 10, kD - 12.f, y, "slab", 0.5f);
        map.Area("Loot", {0, y + 0.3f, 0}, {kW - 4.f, 1.2f, kD - 4.f});
    }
    // Each ramp climbs from a deck's side strip into the gap of the deck above, whose strip
    // it meets at the gap's inner edge.
    for (int level = 0; level < 5; ++level) {
        const float y0 = level * kStorey, y1 = y0 + kStorey;
        const float side = (level + 1) % 2 ? 1.f : -1.f;
        map.Ramp({kW / 2.f - 5.f, y0, side * (kD / 2.f - 1.f)}, {kW / 2.f - 5.f, y1, side * (kD / 2.f - 10.8f)}, 8,
                 "stripe");
    }
    for (float x : {-kW / 2.f, -5.f, kW / 2.f - 10.f})
        for (float z : {-kD / 2.f, 0.f, kD / 2.f}) map.Block(x, z, 1, 1, 5 * kStorey, "column");
    for (int i = 0; i < 8; ++i) map.Block(-15.f + (i % 4) * 6.f, i < 4 ? -12.f : 12.f, 2, 4, 1.4f, "car", (i % 3) * kStorey);
    map.HumansZone({-5, 1, 0}, {24, 2, 30});
    map.NextbotsZone({0, 1, -40}, {30, 2, 6});
    map.PlayerSpawn({-5, 0.5f, 0}, 180);
    map.NextbotSpawn({0, 0.5f, -40}, 0);
    map.Viewpoint({-20, 6.5f, -26}, {0, 5, 10});
}
