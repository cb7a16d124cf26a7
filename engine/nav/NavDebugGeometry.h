#pragma once
// A navigation mesh as coloured triangles (the polygons, tinted by area) and lines (their
// edges in the same tint, dark on the mesh border), in world space, for a debug overlay.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavDebugGeometry {
    struct Line {
        Vec3 from;
        Vec3 to;
        Vec4 color;
    };
    struct Triangle {
        Vec3 a;
        Vec3 b;
        Vec3 c;
        Vec4 color;
    };
    std::vector<Line> lines;
    std::vector<Triangle> triangles;
};

}  // namespace engine
