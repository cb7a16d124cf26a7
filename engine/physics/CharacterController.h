#pragma once
// A character moved only through Move: collide-and-slide with convex sweeps of its upright
// capsule against the solid colliders on layers that collide with its own. While grounded it
// climbs ledges up to StepOffset; it stands on slopes up to SlopeLimit and slides down steeper
// ones; geometry that moved into it pushes it out at the next Move. Others meet it as a solid
// kinematic capsule; disabled, it neither moves nor collides. After each Move the hit handler
// runs once for every collider the move ran into.
#include <functional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace engine {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    using HitHandler = std::function<void(const ControllerColliderHit&)>;

    CharacterController() = default;
    // A clone keeps the settings, not the handler nor the state of the last move.
    CharacterController(const CharacterController& other);

    // Total height, caps included, and radius of the capsule.
    float Height() const { return height_; }
    void SetHeight(float height);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    // Steepest walkable slope, in degrees from the horizontal.
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);

    // Moves by `motion` (world units) as far as the world allows; returns where it touched.
    CollisionFlags Move(Vec3 motion);
    // Whether the last Move ended standing on walkable ground.
    bool IsGrounded() const { return grounded_; }
    // Distance actually covered by the last Move over that frame's time.
    Vec3 Velocity() const { return velocity_; }
    void SetHitHandler(HitHandler handler) { handler_ = std::move(handler); }

    // Whether Move stops at `other`: a solid collider of another object on a colliding layer.
    bool Blocks(const Collider& other) const;
    // Whether a surface of this normal can be stood on.
    bool Walkable(Vec3 normal) const;

protected:
    void OnDisable() override;
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    bool IsController() const override { return true; }

private:
    Vec3 PushOut(Vec3 center);

    float height_ = 2.f;
    float radius_ = 0.5f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.f;
    bool grounded_ = false;
    Vec3 velocity_{0.f};
    HitHandler handler_;
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace engine
