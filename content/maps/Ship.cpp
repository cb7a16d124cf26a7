#include "content/maps/Common.h"

// A cargo ship at sea: a long main deck with containers, ramps down into the holds, a
// bridge tower aft. The sea below kills.
void BuildShip(MapWriter& map) {
    map.Material("hull", {0.38f, 0.42f, 0.5f, 1}, "Metal", 3);
    map.Material("deck", {0.8f, 0.72f, 0.62f, 1}, "Wood", 3);
    map.Material("hold", {0.58f, 0.58f, 0.55f, 1}, "Metal", 3);
    map.Material("container_a", {0.95f, 0.45f, 0.2f, 1}, "Metal", 2.4f);
    map.Material("container_b", {0.2f, 0.55f, 0.82f, 1}, "Metal", 2.4f);
    map.Material("bridge", {0.96f, 0.96f, 0.94f, 1}, "Plaster", 3);
    map.Look({0.4f, 0.6f, 0.86f, 1}, {0.68f, 0.76f, 0.82f, 1}, 40, 200, {0.5f, 0.52f, 0.56f, 1},
             {45, 20, 0});
    map.GroundLight({0.3f, 0.34f, 0.4f, 1});
    map.Level("Normal", 4, 25);
    const float deck = 8.f;
    // The hold floor and the main deck with two openings.
    map.Floor(0, 0, 24, 110, 1.f, "hold", 1);
    map.Floor(0, -40, 24, 30, deck, "deck", 0.6f);
    map.Floor(0, 0, 24, 20, deck, "deck", 0.6f);
    map.Floor(0, 40, 24, 30, deck, "deck", 0.6f);
    for (float x : {-12.5f, 12.5f}) map.Block(x, 0, 1, 110, deck + 1.2f, "hull");
    map.Block(0, -55.5f, 26, 1, deck + 1.2f, "hull");
    map.Block(0, 55.5f, 26, 1, deck + 1.2f, "hull");
    // Each opening has a ramp up to either deck beside it.
    map.Ramp({-6, 1, -25}, {-6, deck, -10.2f}, 4, "hold");
    map.Ramp({6, 1, -10}, {6, deck, -24.8f}, 4, "hold");
    map.Ramp({6, 1, 25}, {6, deck, 10.2f}, 4, "hold");
    map.Ramp({-6, 1, 10}, {-6, deck, 24.8f}, 4, "hold");
    for (int i = 0; i < 5; ++i) {
        const float z = -50.f + i * 6.f;
        map.Block(-7, z, 6, 5, 2.6f, i % 2 ? "container_a" : "container_b", deck);
        if (i % 2 == 0) map.Block(7, z + 80.f, 6, 5, 2.6f, "container_a", deck);
    }
    map.Block(0, 48, 16, 10, 10, "bridge", deck);
    map.Area("Loot", {0, deck + 0.3f, 0}, {22, 1.2f, 106});
    map.Area("Loot", {0, 1.3f, 0}, {22, 1.2f, 106});
    map.FallOut({0, -30, 0}, {400, 10, 400});
    map.SpawnCenter({0, deck, 0});
    map.LootManager({0, deck, 0});
    map.HumansZone({0, deck + 1, 0}, {18, 2, 14});
    map.NextbotsZone({0, 2, -40}, {18, 2, 20});
    map.PlayerSpawn({0, deck + 0.5f, 4}, 180);
    map.NextbotSpawn({0, 1.5f, -45}, 0);
    map.Viewpoint({30, 30, -60}, {0, 4, 0});
}
