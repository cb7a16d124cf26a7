#include "content/maps/Common.h"

// Endless-looking yellow rooms: a low ceiling, a grid of offset wall segments, humming
// panels that flicker.
void BuildBackrooms(MapWriter& map) {
    map.Material("carpet", {0.8f, 0.7f, 0.42f, 1}, "Carpet", 2);
    map.Material("wallpaper", {0.98f, 0.9f, 0.62f, 1}, "Wallpaper", 3.45f);
    map.Material("ceiling", {0.96f, 0.94f, 0.82f, 1}, "CeilingTiles", 2.4f);
    map.Look({0.55f, 0.5f, 0.32f, 1}, {0.72f, 0.67f, 0.42f, 1}, 8, 45, {1.f, 0.96f, 0.76f, 1},
             {89, 0, 0});
    // The panels light the room from everywhere at once: a weak sun straight down and an even
    // ambient light, so the walls are as yellow as the floor and the ceiling nearly so.
    map.SunLight({0.22f, 0.21f, 0.18f, 1});
    map.GroundLight({1.f, 0.95f, 0.74f, 1});
    map.Level("Normal", 3, 35, true);
    Ground(map, 50, "carpet");
    map.Roof(0, 0, 100, 100, 3.3f, "ceiling", 0.3f);
    unsigned seed = 777u;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int x = -4; x <= 4; ++x)
        for (int z = -4; z <= 4; ++z) {
            if (x == 0 && z == 0) continue;
            const float cx = x * 10.f, cz = z * 10.f;
            const unsigned r = next();
            // Segments of at most five metres in ten-metre cells: every room keeps its doorways.
            if (r % 3 != 0)
                map.Block(cx + 5.f, cz + static_cast<float>(r % 3) - 1.f, 0.4f, 5.f, 3.45f,
                          "wallpaper");
            if (r % 4 != 1)
                map.Block(cx + static_cast<float>(r % 3) - 1.f, cz + 5.f, 5.f, 0.4f, 3.45f,
                          "wallpaper");
            if (r % 7 == 0) map.Block(cx, cz, 1.5f, 1.5f, 3.45f, "wallpaper");
            // Two panels a room, clear of its walls; about one in five flickers.
            for (const float corner : {-2.5f, 2.5f})
                map.CeilingLight({cx + corner, 3.3f, cz + corner}, {1.f, 0.95f, 0.7f, 1},
                                 (x * 7 + z * 3 + (corner > 0.f ? 1 : 0)) % 5 == 0);
        }
    // The outer walls reach past the ceiling's edges rather than ending flush with them.
    map.Block(0, -50, 101, 1, 3.45f, "wallpaper");
    map.Block(0, 50, 101, 1, 3.45f, "wallpaper");
    map.Block(-50, 0, 1, 101, 3.45f, "wallpaper");
    map.Block(50, 0, 1, 101, 3.45f, "wallpaper");
    map.HumansZone({0, 1, 0}, {8, 2, 8});
    map.NextbotsZone({0, 1, -40}, {30, 2, 6});
    map.PlayerSpawn({0, 0.5f, 2}, 180);
    map.NextbotSpawn({0, 0.5f, -42}, 0);
    map.Viewpoint({3, 1.7f, 8}, {-6, 1.2f, -10});
}
