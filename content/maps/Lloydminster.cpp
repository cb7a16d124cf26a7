/*
 * Runs a road along z through the origin, sets six pairs of houses beside it and places the
 * landmarks by hand out in the fields. Remainders of the row index vary the house heights.
 */
#include "content/maps/Common.h"

// A small prairie town: one main street, a grain elevator, a water tower, wide fields.
void BuildLloydminster(MapWriter& map) {
    map.Material("prairie", {0.9f, 0.82f, 0.5f, 1}, "Grass", 4);
    map.Material("road", {1.f, 1.f, 1.f, 1}, "Asphalt", 14);
    map.Material("siding", {0.95f, 0.93f, 0.85f, 1}, "Wood", 2);
    map.Material("barn", {0.85f, 0.25f, 0.18f, 1}, "Wood", 2);
    map.Material("steel", {0.72f, 0.75f, 0.78f, 1}, "Metal", 2);
    map.Look({0.32f, 0.58f, 0.95f, 1}, {0.8f, 0.82f, 0.8f, 1}, 70, 250, {0.55f, 0.55f, 0.5f, 1},
             {50, -60, 0});
    map.GroundLight({0.4f, 0.36f, 0.24f, 1});
    map.Level("Normal", 3, 45);
    Ground(map, 75, "prairie");
    // The top lies 0.05 above the ground: level with it, two materials would share a plane and the
    // map build would report a failure.
    map.Floor(0, 0, 12, 140, 0.05f, "road", 0.1f);
    for (int i = 0; i < 6; ++i) {
        const float z = -45.f + i * 18.f;
        map.Block(-14, z, 10, 12, 5.f + (i % 3), "siding");
        map.Block(14, z, 10, 12, 4.f + (i % 2) * 2.f, i == 2 ? "barn" : "siding");
    }
    map.Block(-40, 30, 10, 10, 22, "steel");  // the grain elevator
    map.Block(-40, 20, 6, 8, 12, "steel");
    // Climbs to 12, the height of the lower steel block beside it.
    map.Stairs({-34, 0, 14}, {-34, 12, 26}, 2.5f, 20, "steel");
    map.Block(40, -30, 1, 1, 12, "steel");  // the water tower
    // The tank starts at 12, where its mast ends, and reaches 16.
    map.Block(40, -30, 7, 7, 4, "steel", 12);
    map.Block(45, 30, 16, 10, 7, "barn");
    map.HumansZone({0, 1, 10}, {8, 2, 20});
    map.NextbotsZone({0, 1, -64}, {30, 2, 6});
    map.PlayerSpawn({0, 0.5f, 0}, 180);
    map.NextbotSpawn({0, 0.5f, -64}, 0);
}
