/*
 * Runs a Bullet dynamics world on behalf of the engine's components. Build turns a collider into a
 * Bullet object whose user pointer leads back to it, and filters, queries and contact dispatch
 * find their way home through that pointer. A step copies object poses in, simulates, copies
 * dynamic poses out and then compares the contacts with those remembered in overlaps_ and
 * touching_, so that callbacks fire on changes. Layer, depth, kind and pose are cached in the
 * collider at build or sync time, and the simulation works from those copies. Callbacks may add or
 * remove colliders, so shared state is updated before they run.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body needs a positive one: a Mass() of 0
// is simulated as 0.001.
constexpr float kMinMass = 1e-3f;

// Null for an object without a user pointer, such as the probe of OverlapSphere, which is how the
// probe stays out of its own results.
Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Reads the layer from the game object, not from the copy in layer_, so a query sees a layer
// change before the next step does.
bool QueryAccepts(const Collider& c, LayerMask mask, bool includeTriggers) {
    return (mask & LayerBit(c.GetGameObject().Layer())) != 0 && (includeTriggers || !c.IsTrigger());
}

// Keeps pairs that cannot interact out of the broadphase altogether.
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this filter in place of its own group and mask test, and asks when a pair is
    // formed. A pair already in the cache is not asked about again, so a change of layers has to
    // go through Reinsert.
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const Collider* ca = ColliderOf(a);
        const Collider* cb = ColliderOf(b);
        return ca && cb && world_.Interacts(*ca, *cb);
    }

private:
    const PhysicsWorld& world_;
};

// Replaces Bullet's group test with the query's mask and trigger choice, so a rejected collider
// cannot hide an accepted one behind it.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(proxy);
        return c && QueryAccepts(*c, mask_, triggers_);
    }

private:
    LayerMask mask_;
    bool triggers_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(proxy);
        return c && QueryAccepts(*c, mask_, triggers_);
    }
    // Called for each contact point, so one collider may be pushed several times; OverlapSphere
    // removes the repeats. Either wrapper may be the probe, so both are tried and the one without
    // a collider drops out.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        for (const btCollisionObjectWrapper* w : {a, b})
            if (Collider* c = ColliderOf(w->getCollisionObject())) found.push_back(c);
        return 0.f;
    }

    std::vector<Collider*> found;

private:
    LayerMask mask_;
    bool triggers_;
};

// Every component of the object that is live when its turn comes.
// Held weakly, so a callback that destroys a later component skips it; the usual handful
// fits in a buffer on the stack, so most contacts allocate nothing.
template <class Call>
void Notify(GameObject& object, Call call) {
    // With ten components, eight references go on the stack and two on the heap. The calls go
    // through these copies, so a component added by a callback is not told of this event.
    constexpr std::size_t kOnStack = 8;
    const auto& components = object.Components();
    std::array<Ref<Component>, kOnStack> onStack;
    std::vector<Ref<Component>> onHeap;
    if (components.size() > kOnStack) onHeap.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i < kOnStack)
            onStack[i] = components[i].get();
        else
            onHeap.emplace_back(components[i].get());
    }
    const auto visit = [&call](const Ref<Component>& t) {
        if (t && t->IsActiveAndEnabled()) call(*t);
    };
    for (std::size_t i = 0; i < std::min(components.size(), kOnStack); ++i) visit(onStack[i]);
    for (const auto& t : onHeap) visit(t);
}

void SendTriggerEnter(Collider& a, Collider& b) {
    Notify(a.GetGameObject(), [&b](Component& c) { c.OnTriggerEnter(b); });
    Notify(b.GetGameObject(), [&a](Component& c) { c.OnTriggerEnter(a); });
}

void SendTriggerExit(Collider& a, Collider& b) {
    Notify(a.GetGameObject(), [&b](Component& c) { c.OnTriggerExit(b); });
    Notify(b.GetGameObject(), [&a](Component& c) { c.OnTriggerExit(a); });
}

// A manifold also keeps points that are still slightly apart, at a positive distance. A trigger
// overlap needs one at zero or below, so mere nearness does not count.
bool Penetrating(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0.f) return true;
    return false;
}

// Number of ancestors: 0 for a root, 2 for a grandchild. It is the sort key of dynamic_.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// Thinnest side of the bounds: a size of (2, 0.5, 1) gives 0.5. Build hands it to the body's
// detection mode.
float MinExtent(const Collider& c) {
    const Vec3 size = c.Bounds().Size();
    return std::min({size.x, size.y, size.z});
}

btRigidBody* RigidOf(btCollisionObject* object) {
    return object ? btRigidBody::upcast(object) : nullptr;
}

// A rigid body has no Bullet object of its own; it is reached through the collider that carries
// it. Null while that collider is not built or is not attached to this body, and a joint then
// waits.
btRigidBody* RigidOf(const Rigidbody& body) {
    const Collider* c = body.GetComponent<Collider>();
    return c && c->AttachedRigidbody() == &body ? RigidOf(c->BulletObject()) : nullptr;
}

}  // namespace

// The Bullet world keeps raw pointers to the four parts before it, so they are declared first and
// outlive it. The filter stores just the reference to this object, which is still under
// construction here.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    layerMasks_.fill(kAllLayers);
    // Must be in place before the first collider is added, or its pairs would be formed by
    // Bullet's default rule.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0.f, -9.81f, 0.f));
    // Static colliders update their boxes only when they move.
    world_->setForceUpdateAllAabbs(false);
    // The solver meets contacts sorted by the bodies': otherwise their order follows the
    // history of the pair cache and the addresses of the broadphase's nodes, and a change
    // anywhere in the game could send a ragdoll another way.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

// Constraints go before the bodies they refer to. Detach takes entries out of colliders_, hence
// the loop over a copy, and it sends no exit callbacks.
PhysicsWorld::~PhysicsWorld() {
    for (CharacterJoint* joint : joints_) {
        Disconnect(*joint);
        joint->world_ = nullptr;
    }
    const auto colliders = colliders_;
    for (Collider* c : colliders) Detach(*c);
    // Members are destroyed in reverse order, which would take filter_ before world_; the reset
    // brings the world down while everything around it still exists.
    world_.reset();
}

// Zero substeps tells Bullet to advance once by exactly `seconds`, with no accumulator or
// interpolation. Contacts are dispatched last, so callbacks see the transforms this step has
// produced.
void PhysicsWorld::FixedStep(float seconds) {
    SyncPoses();
    world_->stepSimulation(seconds, 0, seconds);
    WritePoses();
    DispatchContacts();
}

Vec3 PhysicsWorld::Gravity() const {
    return ToEngine(world_->getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    world_->setGravity(ToBullet(gravity));
}

// Both rows are written to keep the matrix symmetric: (3, 5, false) clears bit 5 in row 3 and bit
// 3 in row 5. The range test comes first because the numbers index an array of 32.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) {
        Log::Error("layer collision ", a, " / ", b, ": layers are 0..31; matrix unchanged");
        return;
    }
    if (collide) {
        layerMasks_[a] |= LayerBit(b);
        layerMasks_[b] |= LayerBit(a);
    } else {
        layerMasks_[a] &= ~LayerBit(b);
        layerMasks_[b] &= ~LayerBit(a);
    }
    // Pairs already in the cache would outlive the change; inserting every object afresh puts them
    // to the filter again.
    for (Collider* c : colliders_) Reinsert(*c);
}

// `a` is tested because it indexes the array; an invalid `b` has no bit and gives false by itself.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    return LayerBit(a) != 0 && (layerMasks_[a] & LayerBit(b)) != 0;
}

// The direction may have any length except nearly zero. The negated comparison also turns away a
// NaN distance, and an infinite one is cut to kMaxRayDistance, since Bullet needs a finite end
// point. The hit comes back as a fraction of the ray: 0.2 of a ray of 50 is a distance of 10.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) const {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.f)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * distance);
    RayFilter ray(from, to, mask, includeTriggers);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    return RaycastHit{ToEngine(ray.m_hitPointWorld), ToEngine(ray.m_hitNormalWorld.normalized()),
                      ray.m_closestHitFraction * distance, ColliderOf(ray.m_collisionObject)};
}

// The probe is a temporary object that is tested against the world without being added to it, so
// the query disturbs no pairs. A radius that is zero, negative or NaN finds nothing.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   bool includeTriggers) const {
    if (!(radius > 0.f)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(mask, includeTriggers);
    world_->contactTest(&probe, collector);
    // Sorting by id brings the repeats of a collider together for unique and makes the order
    // independent of Bullet's.
    auto& found = collector.found;
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // `found` is a reference to a member, so without the move the vector would be copied.
    return std::move(found);
}

// Decides from the cached layer and kind. Colliders on one object ignore each other, and a dynamic
// side is enough whatever the other is. Without one, a trigger and a side that is not static are
// needed: a static trigger meets a kinematic body, but two static triggers do not meet, nor do two
// solid kinematic bodies.
bool PhysicsWorld::Interacts(const Collider& a, const Collider& b) const {
    using Kind = Collider::Kind;
    if (&a.GetGameObject() == &b.GetGameObject() || !LayersCollide(a.layer_, b.layer_))
        return false;
    if (a.kind_ == Kind::Dynamic || b.kind_ == Kind::Dynamic) return true;
    if (!a.trigger_ && !b.trigger_) return false;
    return a.kind_ != Kind::Static || b.kind_ != Kind::Static;
}

btCollisionWorld& PhysicsWorld::BulletWorld() {
    return *world_;
}

// A collider whose shape cannot be made keeps its world but has no Bullet object and is absent
// from colliders_; a later Rebuild tries again.
void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    Build(collider, nullptr);
}

// Forget comes last because it runs callbacks: by then the collider has left the lists and the
// Bullet world.
void PhysicsWorld::Remove(Collider& collider) {
    Unbuild(collider);
    collider.world_ = nullptr;
    Forget(collider);
}

// The remembered pairs must go too, since overlaps_ holds raw pointers to the collider.
void PhysicsWorld::Detach(Collider& collider) {
    Unbuild(collider);
    collider.world_ = nullptr;
    std::erase_if(overlaps_, [&collider](const auto& entry) {
        return entry.second.first == &collider || entry.second.second == &collider;
    });
    std::erase_if(touching_, [id = collider.id_](const PairKey& k) {
        return k.first == id || k.second == id;
    });
}

// A new Bullet body starts at rest, so the velocities are carried over by hand. overlaps_ and
// touching_ stay as they are, so a pair still in contact at the next dispatch is not announced
// again.
void PhysicsWorld::Rebuild(Collider& collider, const Rigidbody* leaving) {
    btVector3 linear(0.f, 0.f, 0.f), angular(0.f, 0.f, 0.f);
    if (const btRigidBody* old = RigidOf(collider.object_.get())) {
        linear = old->getLinearVelocity();
        angular = old->getAngularVelocity();
    }
    Unbuild(collider);
    Build(collider, leaving);
    btRigidBody* fresh = RigidOf(collider.object_.get());
    if (fresh && collider.kind_ == Collider::Kind::Dynamic) {
        fresh->setLinearVelocity(linear);
        fresh->setAngularVelocity(angular);
    }
}

// Velocity is left alone, so a teleported body keeps moving as before. It is woken because a
// sleeping one would hang at its new place, and its box is updated at once so that queries before
// the next step find it there.
void PhysicsWorld::PlaceNow(Collider& collider) {
    if (!collider.object_) return;
    collider.ShapePose(collider.posePosition_, collider.poseRotation_);
    const btTransform pose = ToBullet(collider.posePosition_, collider.poseRotation_);
    collider.object_->setWorldTransform(pose);
    if (collider.kind_ != Collider::Kind::Dynamic) {
        PlaceLoosely(collider);
        return;
    }
    auto* rigid = btRigidBody::upcast(collider.object_.get());
    rigid->setInterpolationWorldTransform(pose);
    rigid->activate(true);
    world_->updateSingleAabb(rigid);
}

// For a shape from 0 to 1 on an axis and a threshold of 0.02, the tight box is -0.02 to 1.02 and
// the loose one -0.52 to 1.52. A move of 0.3 stays inside and leaves the loose box alone; a move
// of 0.6 reaches 1.62 and sets a new one.
void PhysicsWorld::PlaceLoosely(Collider& collider) {
    btCollisionObject& object = *collider.object_;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // The box Bullet gives the shape: grown by the distance at which contacts are kept.
    const Vec3 threshold(gContactBreakingThreshold);
    const Bounds tight{ToEngine(low) - threshold, ToEngine(high) + threshold};
    Bounds& loose = collider.loose_;
    if (glm::any(glm::lessThan(tight.min, loose.min)) ||
        glm::any(glm::greaterThan(tight.max, loose.max))) {
        loose = {tight.min - Vec3(kLooseMargin), tight.max + Vec3(kLooseMargin)};
        broadphase_->setAabb(object.getBroadphaseHandle(), ToBullet(loose.min), ToBullet(loose.max),
                             dispatcher_.get());
    }
    // Has to follow the loose box: Bullet's tree keeps a leaf that still contains the new box, so
    // this records the exact bounds without another search for pairs.
    world_->updateSingleAabb(&object);  // the shape's own box, inside the loose one
}

// The joint is listed even when Connect finds a body missing; ConnectJoints tries again after each
// later Build.
void PhysicsWorld::Add(CharacterJoint& joint) {
    joint.world_ = this;
    joints_.push_back(&joint);
    Connect(joint);
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    Disconnect(joint);
    std::erase(joints_, &joint);
    joint.world_ = nullptr;
}

// Fills the cached state first, then creates the Bullet object, adds it to the world and lists it.
// Expects a collider that has no object yet, which is why Rebuild calls Unbuild before it.
void PhysicsWorld::Build(Collider& c, const Rigidbody* leaving) {
    using Kind = Collider::Kind;
    // A mirrored object has a negative scale, while a shape needs positive sizes.
    c.shape_ = c.MakeShape(glm::abs(c.GetTransform().LossyScale()));
    if (!c.shape_) return;
    // A rigid body moves the first collider on its object; any other one follows as static.
    Rigidbody* body = nullptr;
    // A rigid body being destroyed is still among the components, so `leaving` is passed over;
    // otherwise the collider would attach to it again.
    if (!c.IsController() && c.GetComponent<Collider>() == &c)
        for (Rigidbody* r : c.GetGameObject().GetComponents<Rigidbody>())
            if (r != leaving) body = r;
    c.body_ = body;
    c.kind_ = c.IsController()      ? Kind::Controller
              : !body               ? Kind::Static
              : body->IsKinematic() ? Kind::Kinematic
                                    : Kind::Dynamic;
    // Bullet does not simulate moving concave meshes. Changing the kind here also gives the body
    // zero mass below.
    if (c.kind_ == Kind::Dynamic && c.shape_->isConcave()) {
        Log::Error("mesh collider on ", c.GetGameObject().Path(),
                   " cannot be simulated; its rigid body stays kinematic");
        c.kind_ = Kind::Kinematic;
    }
    c.layer_ = c.GetGameObject().Layer();
    c.depth_ = Depth(c.GetGameObject());
    c.ShapePose(c.posePosition_, c.poseRotation_);
    const btTransform pose = ToBullet(c.posePosition_, c.poseRotation_);

    if (body) {
        const bool dynamic = c.kind_ == Kind::Dynamic;
        const float mass = dynamic ? std::max(body->Mass(), kMinMass) : 0.f;
        btVector3 inertia(0.f, 0.f, 0.f);
        if (dynamic) c.shape_->calculateLocalInertia(mass, inertia);
        // No motion state is given: SyncPoses and WritePoses carry the poses instead.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, c.shape_.get(), inertia);
        info.m_startWorldTransform = pose;
        c.object_ = std::make_unique<btRigidBody>(info);
    } else {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setCollisionShape(c.shape_.get());
        c.object_->setWorldTransform(pose);
    }
    btCollisionObject& object = *c.object_;
    object.setUserPointer(&c);
    // This replaces the flags Bullet set itself, among them the static flag a massless body gets,
    // which would contradict the kinematic one. It is done before the object is added because the
    // world sorts static from moving bodies by these flags.
    int flags = c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.kind_ == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (c.kind_ == Kind::Kinematic || c.kind_ == Kind::Controller)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setCollisionFlags(flags);

    c.loose_ = {};
    if (auto* rigid = btRigidBody::upcast(&object)) {
        if (c.kind_ == Kind::Dynamic) body->ApplyDetectionMode(*rigid, MinExtent(c));
        world_->addRigidBody(rigid);
    } else {
        world_->addCollisionObject(&object);
    }
    // Resting static geometry sleeps; what moves by hand or senses overlaps never does.
    if (c.kind_ == Kind::Static && !c.trigger_)
        object.setActivationState(ISLAND_SLEEPING);
    else if (c.kind_ != Kind::Dynamic)
        object.setActivationState(DISABLE_DEACTIVATION);

    // Invariant: colliders_[c.index_] == &c for each listed collider, which lets Unbuild remove
    // one without a search.
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    if (c.kind_ == Kind::Dynamic) {
        // Inserts behind the colliders of equal depth: a depth of 1 added to 0, 1, 2 goes just
        // before the 2.
        auto at = std::upper_bound(dynamic_.begin(), dynamic_.end(), c.depth_,
                                   [](int depth, const Collider* o) { return depth < o->depth_; });
        dynamic_.insert(at, &c);
    }
    // The new body may be the one a waiting joint lacked.
    ConnectJoints();
}

// Constraints go first, as they refer to the body. The last collider then fills the gap in
// colliders_, so that list has no lasting order, while erase keeps dynamic_ sorted. Does little
// for a collider that was not built.
void PhysicsWorld::Unbuild(Collider& c) {
    if (c.object_) {
        DisconnectJoints(c);
        if (auto* rigid = btRigidBody::upcast(c.object_.get()))
            world_->removeRigidBody(rigid);
        else
            world_->removeCollisionObject(c.object_.get());
        colliders_[c.index_] = colliders_.back();
        colliders_[c.index_]->index_ = c.index_;
        colliders_.pop_back();
        std::erase(dynamic_, &c);
    }
    // The object points at the shape, so it is released first.
    c.object_.reset();
    c.shape_.reset();
    c.body_ = nullptr;
}

// Removes and adds the same object, which drops its pairs and lets the filter judge them anew;
// velocity and constraints survive. Callers pass colliders from colliders_, so the object exists.
void PhysicsWorld::Reinsert(Collider& c) {
    btCollisionObject* object = c.object_.get();
    const int activation = object->getActivationState();
    c.loose_ = {};  // the new proxy holds the shape's own box
    if (auto* rigid = btRigidBody::upcast(object)) {
        world_->removeRigidBody(rigid);
        world_->addRigidBody(rigid);
    } else {
        world_->removeCollisionObject(object);
        world_->addCollisionObject(object);
    }
    // Adding may change the state, and the plain setter refuses to leave some states, so the old
    // one is forced back.
    object->forceActivationState(activation);
}

// Once touching_ is cleared, a collider that is enabled again gets a new collision enter. The
// exits are gathered before any is sent because a callback may change overlaps_ in turn.
void PhysicsWorld::Forget(Collider& collider) {
    std::erase_if(touching_, [id = collider.id_](const PairKey& k) {
        return k.first == id || k.second == id;
    });
    std::vector<Pair> exits;
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        if (it->second.first == &collider || it->second.second == &collider) {
            exits.push_back(it->second);
            it = overlaps_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [a, b] : exits) SendTriggerExit(*a, *b);
}

void PhysicsWorld::SyncPoses() {
    for (Collider* c : colliders_) {
        if (c->GetGameObject().Layer() != c->layer_) {
            c->layer_ = c->GetGameObject().Layer();
            Reinsert(*c);
        }
        const std::uint64_t stamp = c->GetTransform().WorldStamp();
        if (stamp == c->poseStamp_) continue;  // nothing on the way to the root has moved
        c->poseStamp_ = stamp;
        Vec3 position;
        Quat rotation;
        c->ShapePose(position, rotation);
        // A new stamp alone is no reason to teleport: WritePoses moves transforms as well, but it
        // stores the resulting pose, so the comparison finds no difference.
        if (position != c->posePosition_ || rotation != c->poseRotation_) PlaceNow(*c);
    }
    // Taken before the solver runs. A ball landing at 5 units per second may have almost no speed
    // left after the step, and collision callbacks should report the impact.
    for (Collider* c : dynamic_) {
        const auto* rigid = btRigidBody::upcast(c->object_.get());
        c->stepVelocity_ = ToEngine(rigid->getLinearVelocity());
    }
}

// Writing a parent moves its children too, so parents go first and each dynamic child is then set
// to its own simulated pose. Sleeping bodies have not moved and are skipped.
void PhysicsWorld::WritePoses() {
    for (Collider* c : dynamic_) {
        const auto* rigid = btRigidBody::upcast(c->object_.get());
        if (!rigid->isActive()) continue;
        const btTransform& pose = rigid->getWorldTransform();
        const Quat rotation = ToEngine(pose.getRotation());
        Transform& t = c->GetTransform();
        // The body sits at the shape's centre, not at the object's origin. With a centre of (0, 1,
        // 0), a scale of 2 and no rotation, a body at height 5 puts the object at height 3.
        t.SetPositionAndRotation(
            ToEngine(pose.getOrigin()) - rotation * (t.LossyScale() * c->center_), rotation);
        // Read back what the transform holds, so that only a move by hand differs next step.
        c->ShapePose(c->posePosition_, c->poseRotation_);
    }
}

// Gives both orders of a pair one key: ids 7 and 3 make {3, 7} either way.
PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    return a.id_ < b.id_ ? PairKey{a.id_, b.id_} : PairKey{b.id_, a.id_};
}

namespace {

// Sorts by pair and keeps the first entry of each pair, as a map's emplace would. The order
// of arrival breaks ties, so an unstable sort (which needs no scratch buffer) does.
template <class Entry>
void SortUnique(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.first != b.first ? a.first < b.first : a.order < b.order;
    });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                  entries.end());
}

template <class Entry, class Key>
bool HoldsKey(const std::vector<Entry>& sorted, const Key& key) {
    // binary_search compares entry with key and key with entry, so the comparator has to accept
    // both orders.
    return std::binary_search(sorted.begin(), sorted.end(), key, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Key>)
            return a < b.first;
        else
            return a.first < b;
    });
}

}  // namespace

// Reads all manifolds into buffers before the first callback, because callbacks can remove objects
// and with them the manifolds. A trigger on either side makes the pair an overlap, not a
// collision.
void PhysicsWorld::DispatchContacts() {
    stepOverlaps_.clear();
    stepContacts_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || m->getNumContacts() == 0) continue;
        if (a->trigger_ || b->trigger_) {
            if (Penetrating(*m)) stepOverlaps_.push_back({Key(*a, *b), i, Pair{a, b}});
            continue;
        }
        // The deepest point has the smallest signed distance: of 0.01, -0.03 and -0.01 the second
        // is chosen.
        int deepest = 0;
        for (int p = 1; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        // The pair stays in the manifold's order, not the key's, because Bullet's normal points
        // from the second body to the first.
        stepContacts_.push_back(
            {Key(*a, *b), i,
             Contact{Pair{a, b},
                     ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                     ToEngine(point.m_normalWorldOnB)}});
    }
    SortUnique(stepOverlaps_);
    SortUnique(stepContacts_);
    DispatchTriggers();
    DispatchCollisions();
}

void PhysicsWorld::DispatchTriggers() {
    exits_.clear();
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        if (HoldsKey(stepOverlaps_, it->first)) {
            ++it;
            continue;
        }
        exits_.push_back(it->second);
        it = overlaps_.erase(it);
    }
    // Only this dispatch fills these buffers, so the callbacks cannot disturb them.
    for (const auto& [a, b] : exits_) SendTriggerExit(*a, *b);
    for (const auto& [key, order, pair] : stepOverlaps_) {
        // An earlier callback may have switched either side off in the meantime.
        if (overlaps_.contains(key) || !pair.first->IsRegistered() || !pair.second->IsRegistered())
            continue;
        // Recorded before the callbacks, so that one which disables a collider finds the pair in
        // Forget and the exit is sent.
        overlaps_.emplace(key, pair);
        SendTriggerEnter(*pair.first, *pair.second);
    }
}

namespace {
// For colliders the solver does not drive: a controller reports its own velocity, a kinematic body
// that of its component, and anything else stands still.
Vec3 ContactVelocity(const Collider& c) {
    if (const auto* controller = dynamic_cast<const CharacterController*>(&c))
        return controller->Velocity();
    if (const Rigidbody* body = c.AttachedRigidbody()) return body->Velocity();
    return Vec3(0.f);
}
}  // namespace

// An enter is due for a pair that was not in touching_ after the previous step. The new keys
// arrive sorted from stepContacts_, as the binary search of the next step requires.
void PhysicsWorld::DispatchCollisions() {
    stepTouching_.clear();
    freshContacts_.clear();
    for (const auto& [key, order, contact] : stepContacts_) {
        stepTouching_.push_back(key);
        if (!std::binary_search(touching_.begin(), touching_.end(), key))
            freshContacts_.push_back(&contact);
    }
    // Swapped before the callbacks, so a collider removed by one is erased from the current list;
    // the old list becomes the next step's buffer.
    touching_.swap(stepTouching_);
    for (const Contact* contact : freshContacts_) {
        auto [a, b] = contact->pair;
        // An earlier callback may have disabled one of the two.
        if (!a->IsRegistered() || !b->IsRegistered()) continue;
        const Vec3 va =
            a->kind_ == Collider::Kind::Dynamic ? a->stepVelocity_ : ContactVelocity(*a);
        const Vec3 vb =
            b->kind_ == Collider::Kind::Dynamic ? b->stepVelocity_ : ContactVelocity(*b);
        // Each side gets the normal that points towards itself and its own velocity minus the
        // other's: if a falls at 5 onto a resting b, a is told (0, -5, 0) and b (0, 5, 0).
        const Collision toA{b, &b->GetGameObject(), contact->point, contact->normalOnSecond,
                            va - vb};
        const Collision toB{a, &a->GetGameObject(), contact->point, -contact->normalOnSecond,
                            vb - va};
        Notify(a->GetGameObject(), [&toA](Component& c) { c.OnCollisionEnter(toA); });
        Notify(b->GetGameObject(), [&toB](Component& c) { c.OnCollisionEnter(toB); });
    }
}

void PhysicsWorld::ConnectJoints() {
    for (CharacterJoint* joint : joints_)
        if (!joint->constraint_) Connect(*joint);
}

// The joint remains in joints_, so it is connected again when the collider is rebuilt.
void PhysicsWorld::DisconnectJoints(const Collider& collider) {
    const btCollisionObject* object = collider.object_.get();
    for (CharacterJoint* joint : joints_) {
        const btTypedConstraint* c = joint->constraint_.get();
        if (c && (&c->getRigidBodyA() == object || &c->getRigidBodyB() == object))
            Disconnect(*joint);
    }
}

// Returns quietly when a body is missing or the axis is too short to normalise, leaving the joint
// for a later attempt.
void PhysicsWorld::Connect(CharacterJoint& joint) {
    const Rigidbody* own = joint.Body();
    const Rigidbody* other = joint.ConnectedBody();
    btRigidBody* a = own ? RigidOf(*own) : nullptr;
    btRigidBody* b = other ? RigidOf(*other) : nullptr;
    if (!a || !b) return;
    const Transform& t = joint.GetTransform();
    const Vec3 axis = t.TransformDirection(joint.axis_);
    if (glm::length(axis) < 1e-6f) return;
    // Bullet's cone twist joint twists about the x axis of its frame, so the frame is turned until
    // that axis lies along the joint's.
    const btTransform pivot =
        ToBullet(t.TransformPoint(joint.anchor_), glm::rotation(kRight, glm::normalize(axis)));
    // The same world frame is expressed in each body's local space, so the two halves coincide and
    // the pose at this moment becomes the joint's rest pose. Equal swing limits make the cone
    // round.
    auto cone = std::make_unique<btConeTwistConstraint>(
        *a, *b, a->getWorldTransform().inverse() * pivot, b->getWorldTransform().inverse() * pivot);
    cone->setLimit(glm::radians(joint.swingLimit_), glm::radians(joint.swingLimit_),
                   glm::radians(joint.twistLimit_));
    // The flag turns off collisions between the two linked bodies, which usually overlap at the
    // joint.
    world_->addConstraint(cone.get(), true);
    joint.constraint_ = std::move(cone);
}

// The world holds a raw pointer to the constraint, so it is removed there before it is freed.
void PhysicsWorld::Disconnect(CharacterJoint& joint) {
    if (!joint.constraint_) return;
    world_->removeConstraint(joint.constraint_.get());
    joint.constraint_.reset();
}

}  // namespace engine
