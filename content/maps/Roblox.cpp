/*
 * Lays out a 50 m baseplate with its top at height 20 and four 20 m platforms around it at height
 * 24, each reached by a ramp, above a wide fall-out volume. Materials are registered first, and
 * the boxes then refer to them by name.
 */
#include "content/maps/Common.h"

// Blocky platforms in the sky, joined by ramps and bridges; falling off is fatal.
void BuildRoblox(MapWriter& map) {
    map.Material("baseplate", {0.5f, 0.53f, 0.56f, 1}, "Tiles", 4);
    map.Material("red", {0.85f, 0.2f, 0.2f, 1}, "Plaster", 2);
    map.Material("blue", {0.2f, 0.45f, 0.9f, 1}, "Plaster", 2);
    map.Material("yellow", {0.95f, 0.8f, 0.2f, 1}, "Plaster", 2);
    map.Material("green", {0.3f, 0.75f, 0.3f, 1}, "Plaster", 2);
    map.Look({0.3f, 0.58f, 1.f, 1}, {0.75f, 0.85f, 1.0f, 1}, 80, 260, {0.55f, 0.55f, 0.6f, 1},
             {45, -30, 0});
    map.GroundLight({0.28f, 0.29f, 0.32f, 1});
    map.Level("Normal", 4, 30);
    // The main baseplate floats; everything sits above the void.
    map.Floor(0, 0, 50, 50, 20, "baseplate", 2);
    map.Area("Loot", {0, 20.3f, 0}, {46, 1.2f, 46});
    map.FallOut({0, -10, 0}, {400, 10, 400});
    map.SpawnCenter({0, 20, 0});
    map.LootManager({0, 20, 0});
    const char* colours[] = {"red", "blue", "yellow", "green"};
    // The platforms' inner edges are at 35 and the baseplate ends at 25, which leaves a gap of 10
    // m for the ramps.
    const float ring[][2] = {{45, 0}, {0, 45}, {-45, 0}, {0, -45}};
    for (int i = 0; i < 4; ++i) {
        const float x = ring[i][0], z = ring[i][1];
        map.Floor(x, z, 20, 20, 24, colours[i], 2);
        map.Area("Loot", {x, 24.3f, z}, {18, 1.2f, 18});
        // Along its axis the ramp runs from 24.75 to 35.1, so each end point lies just inside the
        // slab it joins.
        map.Ramp({x * 0.55f, 20, z * 0.55f}, {x * 0.78f, 24, z * 0.78f}, 6, colours[i]);
        // The next colour round the list, so the block stands out from its platform.
        map.Block(x, z, 4, 4, 3, colours[(i + 1) % 4], 24);
    }
    for (int i = 0; i < 6; ++i)
        map.Block(-12.f + i * 5.f, 10.f - (i % 2) * 20.f, 4, 4, 2.f + i, colours[i % 4], 20);
    map.HumansZone({0, 21, 12}, {20, 2, 8});
    map.NextbotsZone({0, 25, -45}, {12, 2, 12});
    map.PlayerSpawn({0, 20.5f, 8}, 180);
    map.NextbotSpawn({0, 24.5f, -45}, 0);
    map.Viewpoint({0, 70, -85}, {0, 20, 0});
}
