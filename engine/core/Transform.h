#pragma once
// Local pose of a scene object relative to its parent, and the world queries built on it.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    // Local rotation as Euler degrees.
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    // World pose, through every parent: kept until this pose or one above it changes.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // Product of the scales of this object and its parents (no shear).
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    // World axes of this object.
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    // Turns the forward axis towards a world point.
    void LookAt(Vec3 worldPoint, Vec3 up = kUp);
    // Moves by a world-space offset.
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates about a world axis by degrees.
    void Rotate(Vec3 worldAxis, float degrees);

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    // Local point to world point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Local direction to world direction (rotation only), and back.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

    GameObject& Owner() const { return *owner_; }

    // Changes whenever the world pose may have: a change of this pose, of a parent's, or of
    // the parent. Lets systems skip objects that stood still.
    std::uint64_t WorldStamp() const;

private:
    friend class GameObject;
    const Transform* ParentTransform() const;
    void Touch();
    // Marks the kept world pose of this object and its descendants out of date.
    void Invalidate();
    // Makes the kept world pose current, the parents' first.
    void Refresh() const;

    GameObject* owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    std::uint64_t stamp_ = ++changes_;
    // The world pose as last worked out. A stale object's descendants are all stale (a pose
    // is refreshed only after its parent's), so marking stops at one already stale.
    mutable bool stale_ = true;
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 worldScale_{1.f};
    mutable std::uint64_t worldStamp_ = 0;
    // The inverse of world_, made when first asked for after a refresh.
    mutable Mat4 inverseWorld_{1.f};
    mutable bool inverseStale_ = true;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace engine
