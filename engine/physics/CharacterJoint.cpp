/*
 * Ties a joint's lifetime to the scene's PhysicsWorld, adding it on enable and removing it on
 * disable or destruction, and finds the two bodies it joins.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because destroying the constraint member needs the full Bullet type, which the
// header only declares.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      anchor_(other.anchor_),
      axis_(other.axis_),
      swingLimit_(other.swingLimit_),
      twistLimit_(other.twistLimit_) {}

CharacterJoint::~CharacterJoint() {
    if (world_) world_->Remove(*this);
}

Rigidbody* CharacterJoint::Body() const {
    return GetComponent<Rigidbody>();
}

// The search starts at the parent, so the joint's own body is not found; an object without a
// parent gives null.
Rigidbody* CharacterJoint::ConnectedBody() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) world->Add(*this);
}

void CharacterJoint::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
