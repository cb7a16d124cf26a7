#pragma once
// Base of every collider: a shape on its object, solid or a trigger.
// OnEnable registers it with the scene's PhysicsWorld (without one it logs once and stays
// inert); OnDisable (also on deactivation and before destruction) removes its Bullet objects
// at once and sends the trigger exits it still had. The object's scale is read whenever the
// shape is built: on enable and on every change of size.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    // A clone keeps the settings; it gets Bullet objects of its own when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    // World box around the shape where it stands now.
    engine::Bounds Bounds() const;
    // Creation order; queries list colliders sorted by it.
    std::uint64_t Id() const { return id_; }
    // The rigid body this collider moves with, while registered with one.
    Rigidbody* AttachedRigidbody() const { return body_; }
    // In a PhysicsWorld with Bullet objects: it collides and can be found by queries.
    bool IsRegistered() const { return object_ != nullptr; }

    // The Bullet side, for the physics layer itself.
    PhysicsWorld* World() const { return world_; }
    btCollisionObject* BulletObject() const { return object_.get(); }
    // World position of the shape's centre and the rotation the shape takes.
    void ShapePose(Vec3& position, Quat& rotation) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape for an object of (absolute) `scale`, centred on the shape's own origin;
    // null when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // Character controllers stay upright and move only when told to.
    virtual bool IsController() const { return false; }
    // Rebuilds the Bullet objects after a change of size; trigger overlaps carry on.
    void Reshape();

private:
    friend class PhysicsWorld;
    enum class Kind { Static, Kinematic, Dynamic, Controller };

    std::uint64_t id_;
    bool trigger_ = false;
    Vec3 center_{0.f};

    // Runtime state, kept by the PhysicsWorld while registered.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    Kind kind_ = Kind::Static;
    int layer_ = 0;
    int depth_ = 0;
    std::size_t index_ = 0;
    Vec3 posePosition_{0.f};
    Quat poseRotation_{1.f, 0.f, 0.f, 0.f};
    std::uint64_t poseStamp_ = 0;  // the transform's world stamp when the pose was last read
    engine::Bounds loose_;  // the grown box the broadphase holds for a collider moved by hand
    Vec3 stepVelocity_{0.f};
};

}  // namespace engine
