#pragma once
// A point found on a navigation mesh.
#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0.f};
    float distance = 0.f;   // from the point asked about
    NavAreaMask mask = 0u;  // the areas of the polygon hit
};

}  // namespace engine
