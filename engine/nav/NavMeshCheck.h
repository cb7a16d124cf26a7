#pragma once
// Detour trusts the counts and indices inside a tile: a damaged or forged tile makes it read
// and write outside the tile's memory. Data from outside (the cache on disk) is checked here
// before Detour sees it.
#include "engine/nav/NavMeshData.h"

namespace engine {

// What is wrong with the grid or one of its tiles, or null when Detour can take it.
const char* NavMeshProblem(const NavMeshData& data);

}  // namespace engine
