/*
 * Places the landmarks by hand, then generates the houses: ten rows mirrored about x = 0, with a
 * front and a back house on each side. Remainders of the row index pick offset, height and colour,
 * so the variety is fixed.
 */
#include "content/maps/Common.h"

// A piazza with a church and a fountain, narrow alleys between terracotta houses, arches.
void BuildItaly(MapWriter& map) {
    map.Material("cobble", {0.82f, 0.76f, 0.68f, 1}, "Tiles", 2);
    map.Material("terracotta", {0.96f, 0.62f, 0.44f, 1}, "Plaster", 3);
    map.Material("ochre", {1.f, 0.83f, 0.52f, 1}, "Plaster", 3);
    map.Material("marble", {0.96f, 0.95f, 0.93f, 1}, "Tiles", 3);
    map.Material("tile", {0.82f, 0.38f, 0.25f, 1}, "Brick", 2);
    map.Look({0.3f, 0.56f, 0.95f, 1}, {0.82f, 0.8f, 0.76f, 1}, 50, 200, {0.58f, 0.55f, 0.5f, 1},
             {55, -120, 0});
    map.GroundLight({0.42f, 0.36f, 0.3f, 1});
    map.Level("Normal", 4, 38);
    Ground(map, 60, "cobble");
    map.Block(0, -30, 20, 14, 14, "marble");  // the church
    map.Block(8, -30, 5, 5, 24, "marble");    // its bell tower
    map.Block(0, 0, 5, 5, 1, "marble");       // the fountain
    map.Block(0, 0, 1.2f, 1.2f, 3, "marble");
    const char* walls[] = {"terracotta", "ochre"};
    for (int i = 0; i < 10; ++i) {
        const float z = -50.f + i * 11.f;
        for (float side : {-1.f, 1.f}) {
            // Fronts shift by 0, 2 or 4 metres. At the furthest their backs reach 28 + 5 = 33,
            // still 3 short of the back row at 36.
            const float x = side * (24.f + (i % 3) * 2.f);
            map.Block(x, z, 10, 8, 7.f + (i % 4), walls[i % 2]);
            // The roof starts at its house's height, so the two expressions must change together;
            // i = 5 gives 8 in both.
            map.Block(x, z, 10.6f, 8.6f, 0.5f, "tile", 7.f + (i % 4));
            map.Block(side * 40.f, z + 3.f, 8, 7, 6.f + (i % 3), walls[(i + 1) % 2]);
        }
    }
    for (float z : {20.f, 40.f}) {  // arches over the main alley
        map.Block(-4, z, 1.5f, 1.5f, 5, "marble");
        map.Block(4, z, 1.5f, 1.5f, 5, "marble");
        // Rests on the 5 metre legs and spans their outer faces: 2 * (4 + 0.75) = 9.5.
        map.Block(0, z, 9.5f, 1.5f, 1.2f, "marble", 5);
    }
    map.HumansZone({0, 1, 12}, {16, 2, 8});
    map.NextbotsZone({0, 1, 50}, {16, 2, 6});
    map.PlayerSpawn({0, 0.5f, 8}, 0);
    map.NextbotSpawn({0, 0.5f, 50}, 180);
}
