#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    // The point of the box nearest to `p` (p itself when inside).
    Vec3 ClosestPoint(Vec3 p) const { return glm::clamp(p, min, max); }
};

}  // namespace engine
