#pragma once
// The static geometry of a map as the navigation meshes are built from it: a triangle soup
// (three indices per triangle, wound so that cross(b - a, c - a) points out of the solid;
// the inside of a closed mesh counts as solid) and the area volumes.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreaVolume.h"

namespace engine {

struct NavMeshBuildInput {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    std::vector<NavAreaVolume> volumes;
    std::string source = "the map";  // where the geometry comes from, as errors name it

    // Appends the twelve triangles of a solid box (a building, a crate, a floor slab).
    void AddBox(Vec3 center, Vec3 size, Quat rotation = Quat{1.f, 0.f, 0.f, 0.f});
};

}  // namespace engine
