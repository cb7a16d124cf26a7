#include "content/maps/Common.h"

// A multi-storey car park: five decks four metres apart, the top one a roof at 20 m, joined
// by ramps on its east and west sides in turn; humans wander up to 20 m above the centre, so
// every storey is reachable.
void BuildParking(MapWriter& map) {
    map.Material("slab", {0.72f, 0.72f, 0.72f, 1}, "Concrete", 4);
    map.Material("column", {0.82f, 0.82f, 0.8f, 1}, "Concrete", 2);
    map.Material("stripe", {1.f, 0.86f, 0.25f, 1}, "Concrete", 2);
    map.Material("car", {0.78f, 0.12f, 0.14f, 1}, "Metal", 2);
    map.Look({0.42f, 0.55f, 0.75f, 1}, {0.62f, 0.66f, 0.72f, 1}, 40, 160, {0.52f, 0.52f, 0.55f, 1},
             {40, 70, 0});
    map.GroundLight({0.3f, 0.3f, 0.31f, 1});
    map.Level("Normal", 4, 22);
    Ground(map, 45, "slab");
    constexpr float kStorey = 4.f, kW = 40.f, kD = 60.f, kRampX = kW / 2.f + 3.2f;
    for (int level = 1; level <= 5; ++level) {
        const float y = level * kStorey;
        map.Floor(0, 0, kW, kD, y, "slab", 0.5f);
        map.Area("Loot", {0, y + 0.3f, 0}, {kW - 4.f, 1.2f, kD - 4.f});
    }
    // Each ramp climbs from a landing level with one deck to a landing level with the next,
    // both alongside the decks' edge; east and west take turns, so a ramp has eight metres
    // over it, never another ramp.
    for (int level = 0; level < 5; ++level) {
        const float y0 = level * kStorey, y1 = y0 + kStorey;
        const float x = level % 2 ? -kRampX : kRampX;
        if (level > 0) map.Floor(x, -15.f, 7, 6, y0, "slab", 0.5f);
        map.Floor(x, 15.f, 7, 6, y1, "slab", 0.5f);
        // A little narrower than its landings, so their sides do not share a plane.
        map.Ramp({x, y0, -12.f}, {x, y1, 12.f}, 6.8f, "stripe");
    }
    // Set in from the decks' edges, so no column face lies flush with a slab's edge.
    for (float x : {-kW / 2.f + 0.8f, 0.f, kW / 2.f - 0.8f})
        for (float z : {-kD / 2.f + 0.8f, 0.f, kD / 2.f - 0.8f})
            map.Block(x, z, 1, 1, 5 * kStorey, "column");
    for (int i = 0; i < 8; ++i)
        map.Block(-15.f + (i % 4) * 8.f, i < 4 ? -14.f : 14.f, 2, 4, 1.4f, "car",
                  (i % 3) * kStorey);
    map.HumansZone({-5, 1, 0}, {24, 2, 30});
    map.NextbotsZone({0, 1, -40}, {30, 2, 6});
    map.PlayerSpawn({-5, 0.5f, 0}, 180);
    map.NextbotSpawn({0, 0.5f, -40}, 0);
    map.Viewpoint({-30, 7, -38}, {0, 5, 0});
}
