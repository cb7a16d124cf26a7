/*
 * Keeps a box's size non-negative and builds Bullet's shape from half extents: size 2 at scale 3
 * gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::abs(size);
    Reshape();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    return std::make_unique<btBoxShape>(ToBullet(size_ * scale * 0.5f));
}

}  // namespace engine
