/*
 * Keeps mass, kinematic flag and detection mode as plain fields, while the Bullet body is looked
 * up on each call through Attached and Body. A changed mass or kinematic flag makes the collider's
 * world rebuild the collider; a new detection mode is applied to the existing body. Velocities and
 * forces go straight to Bullet and wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
float SmallestSide(const Collider& c) {
    const Vec3 size = c.Bounds().Size();
    return std::min({size.x, size.y, size.z});
}
}  // namespace

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, 0.f);
    Rebuild();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    Rebuild();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    btRigidBody* body = Body();
    if (body && !kinematic_) ApplyDetectionMode(*body, SmallestSide(*Attached()));
}

void Rigidbody::ApplyDetectionMode(btRigidBody& body, float size) const {
    // Bullet sweeps a sphere inside the body once it moves more than half its size a step.
    const bool continuous = detection_ != CollisionDetectionMode::Discrete;
    // A smallest side of 0.4 gives a threshold of 0.2 and a sphere radius of 0.16, which still
    // fits inside the half side of 0.2. A threshold of 0 switches Bullet's sweep off. Both
    // continuous modes are treated alike.
    body.setCcdMotionThreshold(continuous ? size * 0.5f : 0.f);
    body.setCcdSweptSphereRadius(continuous ? size * 0.4f : 0.f);
}

Vec3 Rigidbody::Velocity() const {
    const btRigidBody* body = Body();
    return body ? ToEngine(body->getLinearVelocity()) : Vec3(0.f);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    btRigidBody* body = Body();
    if (!body || kinematic_) return;
    body->setLinearVelocity(ToBullet(velocity));
    // Bullet lets resting bodies sleep, and a sleeping one would not move with its new velocity
    // until something woke it.
    body->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body || kinematic_) return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so it is multiplied in first: 3 metres per
            // second squared on a mass of 2 is passed as 6 newtons.
            body->applyCentralForce(f * body->getMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body || kinematic_) return;
    // Bullet wants the point of application relative to the centre of mass, not as a world
    // position.
    const btVector3 arm = ToBullet(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * body->getMass(), arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse rather than a direct velocity change as in AddForce, so that an
            // off-centre push also turns the body.
            body->applyImpulse(f * body->getMass(), arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const btRigidBody* body = Body();
    if (!body || kinematic_) return;
    const float distance = glm::length(Attached()->Bounds().ClosestPoint(center) - center);
    if (radius > 0.f && distance > radius) return;
    // With force 100, radius 10 and the bounds 4 away, the falloff is 0.6 and the push 60.
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    const Vec3 away = ToEngine(body->getCenterOfMassPosition()) - (center - kUp * upwardsModifier);
    // A body centred almost exactly on the lowered centre has no direction to normalize, and
    // dividing by a zero length would give NaN, so it is pushed straight up.
    const Vec3 direction = glm::length(away) > 1e-6f ? glm::normalize(away) : kUp;
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::OnEnable() {
    Collider* c = GetComponent<Collider>();
    // Needed only for a collider that is already in a world and not yet bound to this body.
    if (c && c->World() && c->AttachedRigidbody() != this) c->World()->Rebuild(*c);
}

void Rigidbody::OnDestroy() {
    if (Collider* c = Attached()) c->World()->Rebuild(*c, this);
}

Collider* Rigidbody::Attached() const {
    Collider* c = GetComponent<Collider>();
    // A collider counts only while it names this body as its own. Callers use its World() without
    // a null check, so a collider must have a world for as long as it names a body.
    return c && c->AttachedRigidbody() == this ? c : nullptr;
}

btRigidBody* Rigidbody::Body() const {
    const Collider* c = Attached();
    return c ? btRigidBody::upcast(c->BulletObject()) : nullptr;
}

void Rigidbody::Rebuild() {
    if (Collider* c = Attached()) c->World()->Rebuild(*c);
}

}  // namespace engine
