#pragma once
// A box of a map that puts the polygons whose centre lies inside it into a named area
// (as well as "Walkable"); a "Not Walkable" box cuts its floor out of the mesh instead.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct NavAreaVolume {
    Vec3 center{0.f};
    Vec3 size{1.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    std::string area;

    bool Contains(Vec3 point) const;
};

}  // namespace engine
