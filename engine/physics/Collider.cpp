/*
 * Connects a collider component to the scene's PhysicsWorld and works out where its shape stands.
 * OnEnable hands the collider to the world; later changes go back to that world, as a rebuild for
 * the trigger flag or size and as a new placement for the centre. While no world is set, the
 * setters only store their values.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t NextColliderId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Collider::Collider() : id_(NextColliderId()) {}

// A clone takes an id of its own, so ids stay unique and follow creation order.
Collider::Collider(const Collider& other)
    : Component(other), id_(NextColliderId()), trigger_(other.trigger_), center_(other.center_) {}

Collider::~Collider() {
    if (world_) world_->Detach(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (world_) world_->Rebuild(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    if (world_) world_->PlaceNow(*this);
}

void Collider::ShapePose(Vec3& position, Quat& rotation) const {
    const Transform& t = GetTransform();
    position = t.TransformPoint(center_);
    rotation = IsController() ? Quat(1.f, 0.f, 0.f, 0.f) : t.Rotation();
}

// A registered collider answers from its live Bullet object. Otherwise a temporary shape is built
// from the current scale and pose, and a collider with no shape gives a box of zero size at its
// centre.
engine::Bounds Collider::Bounds() const {
    btVector3 min, max;
    if (object_) {
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), min, max);
        return {ToEngine(min), ToEngine(max)};
    }
    const auto shape = MakeShape(glm::abs(GetTransform().LossyScale()));
    Vec3 position;
    Quat rotation;
    ShapePose(position, rotation);
    if (!shape) return {position, position};
    shape->getAabb(ToBullet(position, rotation), min, max);
    return {ToEngine(min), ToEngine(max)};
}

void Collider::OnEnable() {
    PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>();
    if (!world) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error("no PhysicsWorld in the scene: the collider on ", GetGameObject().Path(),
                       " and any other stay inert");
        }
        return;
    }
    world->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::Reshape() {
    if (world_) world_->Rebuild(*this);
}

}  // namespace engine
