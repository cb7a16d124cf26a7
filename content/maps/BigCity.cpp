/*
 * Lays out a five by five grid of blocks 28 metres apart, with the middle cell left open. Each
 * other cell stacks a kerb, a building and a roof slab, each starting at the top of the one below.
 * Heights come from the grid position and facades from a running counter, so the city is the same
 * on each run.
 */
#include "content/maps/Common.h"

// Streets between city blocks; low rooftops within a jetpack's reach, with stairs up.
void BuildBigCity(MapWriter& map) {
    map.Material("asphalt", {1.f, 1.f, 1.f, 1}, "Asphalt", 28);
    map.Material("kerb", {0.85f, 0.85f, 0.83f, 1}, "Concrete", 3);
    map.Material("brick", {1.f, 0.95f, 0.92f, 1}, "Brick", 3);
    map.Material("glass", {0.82f, 0.9f, 1.f, 1}, "Windows", 3);
    map.Material("concrete", {0.88f, 0.85f, 0.8f, 1}, "Concrete", 4);
    map.Material("roof", {0.55f, 0.55f, 0.58f, 1}, "Concrete", 4);
    map.Look({0.34f, 0.56f, 0.88f, 1}, {0.7f, 0.78f, 0.88f, 1}, 60, 220, {0.5f, 0.5f, 0.55f, 1},
             {50, 30, 0});
    map.GroundLight({0.3f, 0.3f, 0.32f, 1});
    map.Level("Normal", 4, 40);
    Ground(map, 80, "asphalt");
    const char* facades[] = {"brick", "glass", "concrete"};
    int n = 0;
    for (int bx = -2; bx <= 2; ++bx)
        for (int bz = -2; bz <= 2; ++bz) {
            if (bx == 0 && bz == 0) continue;  // the central square
            const float x = bx * 28.f, z = bz * 28.f;
            map.Block(x, z, 18, 18, 0.3f, "kerb");
            // Kept positive for every block: C++'s % of a negative number is negative.
            const int storeys = ((bx * 7 + bz * 13 + 20) % 5 + 5) % 5;
            // Five heights from 4 to 14 metres: bx = -1, bz = -2 gives -13, then -3, then 2
            // storeys, so 9 metres.
            const float height = 4.f + static_cast<float>(storeys) * 2.5f;
            map.Block(x, z, 14, 14, height, facades[n++ % 3], 0.3f);
            map.Block(x, z, 14.5f, 14.5f, 0.4f, "roof", height + 0.3f);
            // The stairs end at height + 0.7, the top of the slab: 0.3 of kerb, the building, 0.4
            // of roof.
            if ((bx + bz) % 2 == 0)
                map.Stairs({x - 9.f, 0.3f, z + 6.f}, {x - 9.f, height + 0.7f, z - 6.f}, 2.5f, 14,
                           "concrete");
        }
    map.Block(0, 0, 6, 6, 1.2f, "concrete");  // the fountain in the square
    map.HumansZone({0, 1, 14}, {24, 2, 6});
    map.NextbotsZone({0, 1, -60}, {30, 2, 8});
    map.PlayerSpawn({0, 0.5f, 10}, 180);
    map.NextbotSpawn({0, 0.5f, -60}, 0);
    map.NoLoot({0, 1, 0}, {8, 4, 8});
}
