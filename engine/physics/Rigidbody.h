#pragma once
// A body moved by the simulation, or (kinematic) by its object's transform, through the
// collider on the same object; without a collider it is inert. Forces added between two
// steps act during the next one; velocities and forces on a kinematic or unregistered body
// are ignored.
#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class Collider;

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared, over the next step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousSpeculative };

class Rigidbody : public Component {
public:
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    CollisionDetectionMode DetectionMode() const { return detection_; }
    // Continuous modes sweep fast bodies so they do not pass through thin walls.
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Off-centre pushes also spin the body.
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A blast at `center`: pushes along the line from the centre lowered by
    // `upwardsModifier` to the body's centre, with `force` falling off linearly to zero at
    // `radius` by the distance from the centre to the body's bounds. Radius 0: no falloff.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Applies the detection mode to a fresh Bullet body; called by the PhysicsWorld.
    void ApplyDetectionMode(btRigidBody& body, float size) const;

protected:
    // A collider registered before this body came moves with it from now on.
    void OnEnable() override;
    // The collider stays, as a static one.
    void OnDestroy() override;

private:
    Collider* Attached() const;
    btRigidBody* Body() const;
    void Rebuild();

    float mass_ = 1.f;
    bool kinematic_ = false;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
};

}  // namespace engine
