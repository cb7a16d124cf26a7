/*
 * Keeps local poses and works world poses out lazily. Setters end in a local write plus Touch,
 * which marks the object and its descendants stale; the next world query refreshes stale ancestors
 * first, then the object itself. World setters convert their argument into the parent's space
 * before storing it, so they may refresh the parent on the way.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Touch() {
    // The counter is shared by all transforms, so a later change anywhere gets a higher stamp than
    // every earlier one.
    stamp_ = ++changes_;
    Invalidate();
}

void Transform::Invalidate() {
    if (stale_) return;
    stale_ = true;
    for (int i = 0; i < owner_->ChildCount(); ++i) owner_->Child(i)->GetTransform().Invalidate();
}

void Transform::Refresh() const {
    if (!stale_) return;
    if (const Transform* parent = ParentTransform()) {
        parent->Refresh();
        world_ = parent->world_ * LocalMatrix();
        worldRotation_ = parent->worldRotation_ * localRotation_;
        worldScale_ = parent->worldScale_ * localScale_;
        // The larger stamp is the latest change on the path to the root: own 5 under a parent's 9
        // gives 9.
        worldStamp_ = std::max(stamp_, parent->worldStamp_);
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldStamp_ = stamp_;
    }
    stale_ = false;
    // Only marked here, so objects never asked for an inverse don't pay for one.
    inverseStale_ = true;
}

std::uint64_t Transform::WorldStamp() const {
    Refresh();
    return worldStamp_;
}

Vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = EulerDegrees(degrees);
    Touch();
}

Vec3 Transform::Position() const {
    Refresh();
    return Vec3(world_[3]);
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* parent = ParentTransform();
    // World is parent times local, so the parent's inverse goes on the left: world 90 degrees
    // under a parent at 30 about the same axis stores 60.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
    Touch();
}

Vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(EulerDegrees(degrees));
}

Vec3 Transform::LossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    const Vec3 direction = worldPoint - Position();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, up));
}

void Transform::Rotate(Vec3 worldAxis, float degrees) {
    // Multiplying on the left turns about the world axis; on the right it would be the object's
    // own. The axis must not be zero, as it is normalised.
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis)) * Rotation());
}

// Translation * rotation * scale, written out: the two products with their zeros cost
// more than all the rest of a world query.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    // Scaling a column equals multiplying by the scale matrix on the right, so scale applies
    // before rotation.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1.f);
    return m;
}

Mat4 Transform::WorldMatrix() const {
    Refresh();
    return world_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1.f));
}

// Objects placed in world space under a parent ask the parent this many times a frame.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    if (inverseStale_) {
        inverseWorld_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return Vec3(inverseWorld_ * Vec4(world, 1.f));
}

}  // namespace engine
