#pragma once
// A sphere of `Radius` around the collider's centre; the object's largest scale axis sizes it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    // Takes effect at once: a trigger grown over a collider reports the enter next step.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
