/*
 * Builds a Bullet sphere from the stored radius times the largest scale axis: radius 0.5 at scale
 * (1, 3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.f);
    Reshape();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
