#pragma once
// The scene's physics: a Bullet dynamics world with gravity (0, -9.81, 0), stepped once per
// fixed step. FixedStep runs, in order: static and kinematic colliders take their objects'
// poses (a dynamic body whose object was moved by hand is teleported), the world steps,
// dynamic bodies write their poses back (parents before children), then trigger exits,
// trigger enters and collision enters go to the live components of both objects.
// Pairs interact only when their layers collide and one side moves: a dynamic body
// touches everything, a trigger notices rigid bodies and character controllers.
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
struct Collision;

class PhysicsWorld : public SceneSystem {
public:
    // Rays are cut at this length.
    static constexpr float kMaxRayDistance = 10000.f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float seconds) override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // The symmetric layer collision matrix; every pair of layers collides until told not to.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The nearest collider the ray meets within `maxDistance` on the mask's layers.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers,
                                      bool includeTriggers = true) const;
    // Colliders touching the sphere on the mask's layers, in creation order.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                         bool includeTriggers = true) const;

    // Whether two registered colliders take part in one another's simulation at all.
    bool Interacts(const Collider& a, const Collider& b) const;
    // The Bullet world, for sweeps by the physics layer itself.
    btCollisionWorld& BulletWorld();

    // Called by colliders as they are enabled, disabled, reshaped or moved by hand.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Rebuilds the Bullet objects; `leaving` is a rigid body being destroyed.
    void Rebuild(Collider& collider, const Rigidbody* leaving = nullptr);
    // Takes the object's pose now instead of at the next step. The broadphase holds a collider
    // moved by hand in a box kLooseMargin wider on every side, searched for new pairs only when
    // the shape leaves it: a crowd of moving triggers would otherwise search both broadphase
    // trees each step. The narrowphase still meets the shape where it is.
    void PlaceNow(Collider& collider);
    static constexpr float kLooseMargin = 0.5f;
    // Drops the Bullet objects without telling anyone (a collider destroyed while registered).
    void Detach(Collider& collider);
    // Called by joints as they are enabled and disabled.
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    using Pair = std::pair<Collider*, Collider*>;
    struct Contact {
        Pair pair;
        Vec3 point;
        Vec3 normalOnSecond;  // from the second collider towards the first
    };

    void Build(Collider& collider, const Rigidbody* leaving);
    void Unbuild(Collider& collider);
    void Reinsert(Collider& collider);
    void PlaceLoosely(Collider& collider);
    void Forget(Collider& collider);
    void SyncPoses();
    void WritePoses();
    void DispatchContacts();
    void DispatchTriggers();
    void DispatchCollisions();
    void ConnectJoints();
    void DisconnectJoints(const Collider& collider);
    void Connect(CharacterJoint& joint);
    void Disconnect(CharacterJoint& joint);
    static PairKey Key(const Collider& a, const Collider& b);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::array<LayerMask, 32> layerMasks_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dynamic_;  // parents before children
    std::vector<CharacterJoint*> joints_;
    std::map<PairKey, Pair> overlaps_;
    // Pairs in solid contact after the last step, sorted.
    std::vector<PairKey> touching_;
    // This step's overlaps and contacts, sorted by pair, one per pair, and the buffers the
    // dispatch works in: reused step after step, so a steady world allocates nothing.
    template <class Value>
    struct Keyed {
        PairKey first;
        int order;  // of arrival this step
        Value second;
    };
    std::vector<Keyed<Pair>> stepOverlaps_;
    std::vector<Keyed<Contact>> stepContacts_;
    std::vector<PairKey> stepTouching_;
    std::vector<const Contact*> freshContacts_;
    std::vector<Pair> exits_;
};

}  // namespace engine
