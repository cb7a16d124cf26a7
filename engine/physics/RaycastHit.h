#pragma once
// The first surface a ray cast met.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};  // unit, facing back along the ray
    float distance = 0.f;
    Collider* collider = nullptr;
};

}  // namespace engine
