/*
 * Keeps a capsule's radius, height and axis, calling Reshape after each change, and converts them
 * to Bullet's measures when a shape is made.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.f);
    Reshape();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.f);
    Reshape();
}

void CapsuleCollider::SetDirection(Axis direction) {
    direction_ = direction;
    Reshape();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    // The radius scales with the larger of the two cross axes, the length with its own.
    const int along = static_cast<int>(direction_);
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float radius = radius_ * across;
    // Height here runs tip to tip, while Bullet wants the part between the cap centres. Along Y
    // with radius 0.5, height 2 and scale (1, 2, 3), the radius becomes 1.5 and the straight part
    // 4 - 3 = 1; a capsule too short for its caps becomes a sphere.
    const float straight = std::max(height_ * scale[along] - 2.f * radius, 0.f);
    switch (direction_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace engine
