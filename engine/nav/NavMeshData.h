#pragma once
// A built navigation mesh as plain bytes: the layout of its square tile grid and one Detour
// tile per grid cell that has any floor. What the builder makes and the cache keeps.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshData {
    Vec3 origin{0.f};      // the grid's corner with the smallest x and z
    float tileSize = 0.f;  // metres along x and z
    int maxTiles = 0;
    int maxPolygonsPerTile = 0;
    std::vector<std::vector<unsigned char>> tiles;

    bool Empty() const { return tiles.empty(); }
};

}  // namespace engine
