#pragma once
// What every map shares: the ground it stands on, the fall-out trigger below it, the loot
// area over its open floor, and one builder per map.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/maps/MapWriter.h"

// A ground slab of `half` metres each way with loot allowed on it, the kill volume below.
void Ground(MapWriter& map, float half, const std::string& material);

void BuildBigCity(MapWriter& map);
void BuildLabyrinth(MapWriter& map);
void BuildRoblox(MapWriter& map);
void BuildDeDust2(MapWriter& map);
void BuildWinter(MapWriter& map);
void BuildLloydminster(MapWriter& map);
void BuildShip(MapWriter& map);
void BuildDeathmatch(MapWriter& map);
void BuildSandbox(MapWriter& map);
void BuildBackrooms(MapWriter& map);
void BuildParking(MapWriter& map);
void BuildItaly(MapWriter& map);
