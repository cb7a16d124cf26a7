#include "content/maps/Common.h"

// Desert lanes between sandstone walls, crate stacks, and a tunnel under a raised mid.
void BuildDeDust2(MapWriter& map) {
    map.Material("sand", {0.95f, 0.82f, 0.6f, 1}, "Sand", 4);
    map.Material("sandstone", {0.9f, 0.77f, 0.56f, 1}, "Plaster", 3);
    map.Material("crate", {0.95f, 0.9f, 0.82f, 1}, "Wood", 1.2f);
    map.Material("door", {0.45f, 0.7f, 0.52f, 1}, "Wood", 2);
    map.Look({0.45f, 0.65f, 0.9f, 1}, {0.85f, 0.78f, 0.65f, 1}, 50, 180, {0.6f, 0.55f, 0.48f, 1},
             {55, 60, 0});
    map.GroundLight({0.45f, 0.36f, 0.25f, 1});
    map.Level("Normal", 4, 40);
    Ground(map, 60, "sand");
    // Three long lanes split by walls.
    for (float x : {-16.f, 16.f}) {
        map.Block(x, -25, 4, 50, 7, "sandstone");
        map.Block(x, 40, 4, 30, 7, "sandstone");
    }
    map.Block(0, -56, 120, 4, 9, "sandstone");
    map.Block(0, 56, 120, 4, 9, "sandstone");
    map.Block(-56, 0, 4, 120, 9, "sandstone");
    map.Block(56, 0, 4, 120, 9, "sandstone");
    // Raised mid with a tunnel beneath it.
    map.Block(-8, 10, 4, 16, 4, "sandstone");
    map.Block(8, 10, 4, 16, 4, "sandstone");
    map.Floor(0, 10, 20, 16, 4.6f, "sandstone", 0.6f);
    map.Ramp({0, 0, -12}, {0, 4.3f, 2}, 6, "sandstone");
    map.Ramp({0, 4.3f, 18}, {0, 0, 30}, 6, "sandstone");
    // Crate stacks, a door frame.
    const float crates[][3] = {{-34, -20, 1}, {-30, -22, 2}, {34, 18, 1},
                               {30, 22, 2},   {-36, 30, 1},  {36, -32, 1}};
    for (const auto& c : crates) map.Block(c[0], c[1], 2.5f, 2.5f, 2.5f * c[2], "crate");
    map.Block(-30, -38, 10, 2, 6, "door");
    map.HumansZone({-38, 1, -42}, {14, 2, 8});
    map.NextbotsZone({38, 1, 44}, {14, 2, 8});
    map.PlayerSpawn({-38, 0.5f, -46}, 0);
    map.NextbotSpawn({38, 0.5f, 46}, 180);
}
