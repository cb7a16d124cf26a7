#pragma once
// A ball-and-socket joint with a swing cone and a twist limit (a Bullet cone-twist
// constraint) between the rigid body on this object and the nearest rigid body among its
// parents, pivoting at this object's origin plus `Anchor`. It holds while both bodies are
// registered rigid bodies; the two bodies do not collide with each other.
#include <memory>

#include "engine/core/Component.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
public:
    CharacterJoint();
    // A clone joins its own parent's body.
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    // Pivot offset in this object's local space.
    Vec3 Anchor() const { return anchor_; }
    void SetAnchor(Vec3 anchor) { anchor_ = anchor; }
    // Twist axis in this object's local space (along the bone).
    Vec3 Axis() const { return axis_; }
    void SetAxis(Vec3 axis) { axis_ = axis; }
    // Half-angles in degrees.
    float SwingLimit() const { return swingLimit_; }
    void SetSwingLimit(float degrees) { swingLimit_ = degrees; }
    float TwistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees) { twistLimit_ = degrees; }

    Rigidbody* Body() const;
    Rigidbody* ConnectedBody() const;
    bool IsConnected() const { return constraint_ != nullptr; }

protected:
    // Joins the bodies as soon as both are simulated (now, or when the second one comes).
    void OnEnable() override;
    // Lets them go at once.
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vec3 anchor_{0.f};
    Vec3 axis_{0.f, 1.f, 0.f};
    float swingLimit_ = 45.f;
    float twistLimit_ = 30.f;
    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
