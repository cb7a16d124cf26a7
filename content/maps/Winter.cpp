/*
 * Sets a ring of eight wooden houses around a sheet of ice, with a row of fir trees along two
 * opposite sides and two low snow banks between, all built from plain boxes.
 */
#include "content/maps/Common.h"

// A snowy town: cottages with pitched roofs, a frozen pond, fir trees and snow banks.
void BuildWinter(MapWriter& map) {
    map.Material("snow", {1.f, 1.f, 1.f, 1}, "Snow", 4);
    map.Material("ice", {0.75f, 0.88f, 1.f, 1}, "Plaster", 3);
    map.Material("wood", {0.72f, 0.62f, 0.55f, 1}, "Wood", 2);
    map.Material("roof", {0.7f, 0.24f, 0.22f, 1}, "Metal", 2);
    map.Material("fir", {0.18f, 0.42f, 0.28f, 1}, "Grass", 1.5f);
    // Snow haze, but the village across the square stays in sight.
    map.Look({0.55f, 0.68f, 0.85f, 1}, {0.85f, 0.88f, 0.93f, 1}, 40, 160, {0.62f, 0.65f, 0.72f, 1},
             {35, 150, 0});
    map.GroundLight({0.55f, 0.58f, 0.65f, 1});
    map.Level("Normal", 4, 35);
    Ground(map, 60, "snow");
    // The ice spans heights -0.05 to 0.05, so its surface stands 5 cm above zero.
    map.Floor(0, 0, 22, 16, 0.05f, "ice", 0.1f);
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn in radians: house 0 stands at (32, 0) and house 2 at about (0, 32).
        // The houses themselves are not turned to face the middle.
        const float angle = i * 0.785398f;
        const float x = 32.f * std::cos(angle), z = 32.f * std::sin(angle);
        map.Block(x, z, 8, 7, 4, "wood");
        map.Box({x - 2.f, 5.2f, z}, {5.5f, 0.5f, 7.6f}, "roof", 0, 0);
        map.Box({x - 1.9f, 5.0f, z}, {0.5f, 0.5f, 7.6f}, "roof");
        map.Box({x, 5.4f, z}, {8.6f, 0.4f, 7.6f}, "roof", 0, 0);
    }
    // Two rows of eight, 15 m apart from x = -52 to 53, at z = -50 and z = 50.
    for (int i = 0; i < 16; ++i) {
        const float x = -52.f + (i % 8) * 15.f, z = i < 8 ? -50.f : 50.f;
        map.Block(x, z, 1.2f, 1.2f, 6, "fir");
        // The crown covers heights 2 to 5, leaving the trunk visible below it and its last metre
        // above.
        map.Block(x, z, 3.5f, 3.5f, 3, "fir", 2);
    }
    map.Block(-20, -12, 10, 3, 1.5f, "snow");
    map.Block(18, 14, 3, 10, 1.5f, "snow");
    map.HumansZone({0, 1, 14}, {20, 2, 6});
    map.NextbotsZone({0, 1, -42}, {24, 2, 6});
    map.PlayerSpawn({0, 0.5f, 12}, 180);
    map.NextbotSpawn({0, 0.5f, -42}, 0);
}
