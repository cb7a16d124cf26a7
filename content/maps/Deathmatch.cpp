/*
 * Builds an arena mirrored about the origin: a ring in the middle, pillars on a circle round it
 * and walls at the edge, with the two sides' zones and spawns at opposite ends of the z axis.
 */
#include "content/maps/Common.h"

// A walled arena with pillars and a raised ring; fixed spawns for both sides.
void BuildDeathmatch(MapWriter& map) {
    map.Material("arena", {0.45f, 0.45f, 0.5f, 1}, "Concrete", 4);
    map.Material("wall", {0.7f, 0.18f, 0.18f, 1}, "Metal", 3);
    map.Material("pillar", {0.88f, 0.85f, 0.8f, 1}, "Concrete", 3);
    map.Material("ring", {0.3f, 0.5f, 0.88f, 1}, "Metal", 2);
    map.Look({0.1f, 0.11f, 0.2f, 1}, {0.25f, 0.25f, 0.32f, 1}, 30, 120, {0.45f, 0.42f, 0.5f, 1},
             {60, 45, 0});
    map.GroundLight({0.2f, 0.2f, 0.26f, 1});
    map.Level("Deathmatch", 5, 25);
    Ground(map, 40, "arena");
    // Centred at 38 and 4 thick, the walls end flush with the ground's edge at 40.
    map.Block(0, -38, 80, 4, 8, "wall");
    map.Block(0, 38, 80, 4, 8, "wall");
    map.Block(-38, 0, 4, 80, 8, "wall");
    map.Block(38, 0, 4, 80, 8, "wall");
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn each: i = 2 and i = 6 land on x = 0, between the ring and the
        // spawns.
        const float a = i * 0.785398f;
        map.Block(18.f * std::cos(a), 18.f * std::sin(a), 2.5f, 2.5f, 6, "pillar");
    }
    map.Block(0, 0, 12, 12, 1.5f, "ring");
    // Both ramps end at the ring's edge, 6 from the centre, level with its top at 1.5.
    map.Ramp({0, 0, -11}, {0, 1.5f, -6}, 4, "ring");
    map.Ramp({0, 0, 11}, {0, 1.5f, 6}, 4, "ring");
    map.HumansZone({0, 1, 26}, {30, 2, 6});
    map.NextbotsZone({0, 1, -28}, {30, 2, 6});
    map.PlayerSpawn({0, 0.5f, 30}, 180);
    map.NextbotSpawn({0, 0.5f, -30}, 0);
    map.SpectatingCamera({0, 30, 46}, {0, 0, 0});
}
