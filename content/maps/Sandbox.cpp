/*
 * Lays out a grass field with a row of blocks, and a ramp up to a raised platform, between the
 * human and nextbot zones.
 */
#include "content/maps/Common.h"

// An open field with a few props to place nextbots around.
void BuildSandbox(MapWriter& map) {
    map.Material("field", {0.5f, 0.78f, 0.42f, 1}, "Grass", 4);
    map.Material("prop", {0.92f, 0.92f, 0.88f, 1}, "Concrete", 2);
    map.Material("accent", {1.f, 0.65f, 0.2f, 1}, "Metal", 2);
    map.Look({0.36f, 0.6f, 0.95f, 1}, {0.75f, 0.85f, 0.9f, 1}, 80, 300, {0.55f, 0.58f, 0.55f, 1},
             {50, 0, 0});
    map.GroundLight({0.25f, 0.32f, 0.22f, 1});
    map.Level("Sandbox", 3, 40);
    Ground(map, 70, "field");
    // Six blocks from x = -30 to 30, growing from 1 m to 6 m tall.
    for (int i = 0; i < 6; ++i)
        map.Block(-30.f + i * 12.f, 30, 4, 4, 1.f + i, i % 2 ? "prop" : "accent");
    map.Ramp({-20, 0, -20}, {-20, 3, -10}, 6, "prop");
    // Its near edge is at z = -10 and its top at 3, exactly where the ramp ends.
    map.Block(-20, -6, 6, 8, 3, "prop");
    map.HumansZone({0, 1, 10}, {30, 2, 10});
    map.NextbotsZone({0, 1, -40}, {30, 2, 10});
    map.PlayerSpawn({0, 0.5f, 0}, 180);
    map.NextbotSpawn({0, 0.5f, -40}, 0);
}
