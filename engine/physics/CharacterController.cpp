/*
 * Moves an upright capsule through the Bullet world by sweeping it and correcting its path at each
 * contact. Move first pushes the capsule out of geometry it overlaps, then Attempt runs one Walk:
 * Rise, Slide and Fall in that order, each starting where the one before it ended. The sweeps ask
 * Blocks which colliders count, and Walkable tells floors from walls. A Walk keeps its own
 * position, flags and hits, so Move can drop one attempt and run another before it changes the
 * transform, the grounded state or the velocity.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kSkin = 0.01f;  // gap kept between the capsule and what it touches
constexpr float kMinMove = 1e-5f;
constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;

// Reads the user pointer as a Collider, so it must hold one or be null; the filters below take
// null as not blocking.
Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btTransform Upright(Vec3 position) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(position));
}

// Farther apart than this, the sweep cannot touch: Bullet's cast reports a hit within 0.001.
constexpr float kSweepReach = 0.005f;

// The nearest surface the capsule would run into, ignoring surfaces it is leaving.
class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // Start and end must differ, since a zero vector cannot be normalized; the Walk methods return
    // on lengths below kMinMove before they sweep.
    SweepFilter(const CharacterController& self, const btConvexShape& shape,
                const btTransform& from, const btTransform& to)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          self_(self),
          direction_((to.getOrigin() - from.getOrigin()).normalized()) {
        btVector3 low, high;
        shape.getAabb(from, sweptLow_, sweptHigh_);
        shape.getAabb(to, low, high);
        sweptLow_.setMin(low);
        sweptHigh_.setMax(high);
        sweptLow_ -= btVector3(kSweepReach, kSweepReach, kSweepReach);
        sweptHigh_ += btVector3(kSweepReach, kSweepReach, kSweepReach);
    }

    // The broadphase keeps moved colliders in boxes wider than they are, and a resting
    // capsule's box reaches into the ground: the shapes' own boxes leave out most of those.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* other = ColliderOf(proxy);
        if (!other || !self_.Blocks(*other)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        btVector3 low, high;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
        return TestAabbAgainstAabb2(sweptLow_, sweptHigh_, low, high);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // Returning the current closest fraction leaves the result as it was. A floor with normal
        // (0, 1, 0) gives a dot product of 0 against a level move, so the ground underfoot does
        // not stop a sideways slide.
        if (normal.dot(direction_) >= 0.f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const CharacterController& self_;
    btVector3 direction_;
    btVector3 sweptLow_, sweptHigh_;  // the capsule's box over the whole sweep
};

// The deepest overlap with geometry that does not give way (not dynamic bodies).
class OverlapProbe : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapProbe(const CharacterController& self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* other = ColliderOf(proxy);
        if (!other || !self_.Blocks(*other)) return false;
        const Rigidbody* body = other->AttachedRigidbody();
        return !body || body->IsKinematic();
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= deepest) return 0.f;
        deepest = depth;
        // Bullet's normal points from B towards A, and the controller can be either one. Flipping
        // it when the controller is B makes the push lead out of the other collider in both cases.
        const bool selfIsA = a->getCollisionObject() == self_.BulletObject();
        push = ToEngine(selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        return 0.f;
    }

    float deepest = 0.f;
    Vec3 push{0.f};

private:
    const CharacterController& self_;
};

// A ray that sees one collision object only.
class SingleRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    SingleRay(const btVector3& from, const btVector3& to, const btCollisionObject* target)
        : ClosestRayResultCallback(from, to), target_(target) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject == target_;
    }

private:
    const btCollisionObject* target_;
};

struct SweepHit {
    float distance;
    Vec3 point;
    Vec3 normal;
    Collider* collider;
};

// One attempt at a move: rise, slide sideways, come down.
struct Walk {
    Walk(const CharacterController& s, btCollisionWorld& w, const btConvexShape& c, Vec3 p,
         float top)
        : self(s), world(w), shape(c), position(p), ledgeTop(top) {}

    const CharacterController& self;
    btCollisionWorld& world;
    const btConvexShape& shape;
    Vec3 position;
    float ledgeTop;  // the highest edge it may stand on: a step up from where it started
    CollisionFlags flags = CollisionFlags::None;
    bool steep = false;
    std::vector<ControllerColliderHit> hits;

    std::optional<SweepHit> Sweep(Vec3 direction, float distance) const {
        const btTransform from = Upright(position);
        const btTransform to = Upright(position + direction * distance);
        SweepFilter filter(self, shape, from, to);
        world.convexSweepTest(&shape, from, to, filter);
        if (!filter.hasHit()) return std::nullopt;
        return SweepHit{filter.m_closestHitFraction * distance, ToEngine(filter.m_hitPointWorld),
                        ToEngine(filter.m_hitNormalWorld.normalized()),
                        ColliderOf(filter.m_hitCollisionObject)};
    }

    // Flags gather from every contact, while the list keeps only the first contact with a
    // collider, even if several passes meet it again. The collider is not null here, because
    // SweepFilter rejects objects without one.
    void Record(const SweepHit& hit, Vec3 direction, float length, CollisionFlags flag) {
        flags = flags | flag;
        const bool known = std::any_of(
            hits.begin(), hits.end(), [&hit](const auto& h) { return h.collider == hit.collider; });
        if (!known)
            hits.push_back({hit.collider, &hit.collider->GetGameObject(), hit.point, hit.normal,
                            direction, length});
    }

    // The capsule's contact normal tilts on an edge; the face beside a low edge decides.
    bool StandsOn(const SweepHit& hit) const {
        if (self.Walkable(hit.normal)) return true;
        if (hit.point.y > ledgeTop) return false;
        Vec3 inward{-hit.normal.x, 0.f, -hit.normal.z};
        if (glm::length(inward) < 1e-4f) return false;
        // The ray starts 0.02 inward from the edge and 0.05 above the contact, and ends 0.05 below
        // it, so it can meet the top face beside the edge instead of the edge itself.
        const Vec3 above = hit.point + glm::normalize(inward) * 0.02f + kUp * 0.05f;
        const btVector3 from = ToBullet(above);
        const btVector3 to = ToBullet(above - kUp * 0.1f);
        SingleRay ray(from, to, hit.collider->BulletObject());
        world.rayTest(from, to, ray);
        return ray.hasHit() && self.Walkable(ToEngine(ray.m_hitNormalWorld.normalized()));
    }

    // Returns the height really gained, from which Attempt works out how far to come down. A
    // ceiling met after 0.2 of a 0.3 rise gives 0.19, which keeps the skin gap free.
    float Rise(float height) {
        if (height < kMinMove) return 0.f;
        float risen = height;
        if (const auto hit = Sweep(kUp, height)) {
            risen = std::max(hit->distance - kSkin, 0.f);
            Record(*hit, kUp, height, CollisionFlags::Above);
        }
        position.y += risen;
        return risen;
    }

    // Each pass advances to the next contact and turns the rest of the motion along that surface.
    // Whatever is left after kMaxSlides passes is dropped, which bounds the work in tight corners.
    void Slide(Vec3 motion) {
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = glm::length(motion);
            if (length < kMinMove) return;
            const Vec3 direction = motion / length;
            const auto hit = Sweep(direction, length);
            if (!hit) {
                position += motion;
                return;
            }
            const float advance = std::max(hit->distance - kSkin, 0.f);
            position += direction * advance;
            Vec3 normal = hit->normal;
            const bool walkable = self.Walkable(normal);
            Record(*hit, direction, length,
                   walkable ? CollisionFlags::None : CollisionFlags::Sides);
            if (!walkable) {
                // A wall: slide along it without being lifted by it.
                normal.y = 0.f;
                if (glm::length(normal) < 1e-4f) return;
                normal = glm::normalize(normal);
            }
            motion = direction * (length - advance);
            // Removes the part of the motion that points into the surface. With 1 unit left along
            // x and a walkable normal of (-0.6, 0.8, 0), the dot product is -0.6 and the motion
            // becomes (0.64, 0.48, 0), which leads up the slope.
            motion -= normal * glm::dot(motion, normal);
        }
    }

    // Comes down by `depth`; `probe` looks a little further to notice the ground below.
    void Fall(float depth, bool probe) {
        Vec3 motion = -kUp * depth;
        // A resting capsule hangs about kSkin above the ground, so a level move would have nothing
        // below it to hit. Looking 0.02 further finds ground that is 0.01 away.
        float extra = probe ? 2.f * kSkin : 0.f;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = glm::length(motion);
            if (length + extra < kMinMove) return;
            // The motion can be zero when only the probe is left, and dividing by its length would
            // give no direction, so the sweep then looks straight down.
            const Vec3 direction = length > kMinMove ? motion / length : -kUp;
            const auto hit = Sweep(direction, length + extra);
            if (!hit) {
                position += motion;
                return;
            }
            const float advance = std::max(hit->distance - kSkin, 0.f);
            position += direction * advance;
            if (StandsOn(*hit)) {
                Record(*hit, direction, length, CollisionFlags::Below);
                return;
            }
            // Too steep to stand on: slide down along it.
            Record(*hit, direction, length, CollisionFlags::Sides);
            steep = true;
            // With the probe, the advance can be longer than the motion itself; the clamp keeps
            // the remainder from turning backwards.
            motion = direction * std::max(length - advance, 0.f);
            motion -= hit->normal * glm::dot(motion, hit->normal);
            extra = 0.f;
        }
    }
};

// Rises (by the step offset too when climbing), slides sideways, then comes down again.
// The hits are recorded into `hits`, emptied first: the buffer of an earlier move.
Walk Attempt(const CharacterController& self, Vec3 from, Vec3 motion, bool climb,
             std::vector<ControllerColliderHit> hits = {}) {
    const auto& shape =
        *static_cast<const btCapsuleShape*>(self.BulletObject()->getCollisionShape());
    // At scale 1 the default capsule has a half height of 0.5 and a radius of 0.5. With its centre
    // at y = 1 the feet are at 0, and the highest ledge it may stand on is 0 + 0.3 + 0.01 = 0.31.
    const float feet = from.y - shape.getHalfHeight() - shape.getRadius();
    const float step = climb ? self.StepOffset() : 0.f;
    Walk walk{self, self.World()->BulletWorld(), shape, from, feet + self.StepOffset() + kSkin};
    hits.clear();
    walk.hits = std::move(hits);
    const float risen = walk.Rise(std::max(motion.y, 0.f) + step);
    walk.Slide({motion.x, 0.f, motion.z});
    // Gives back the step rise and adds the downward motion: a rise of 0.3 with motion.y at -0.1
    // comes down by up to 0.4. An upward move does not probe, so a jump without a step is not
    // reported as standing on the floor it leaves.
    walk.Fall(std::max(risen - motion.y, 0.f), motion.y <= 0.f);
    return walk;
}

}  // namespace

CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      height_(other.height_),
      radius_(other.radius_),
      stepOffset_(other.stepOffset_),
      slopeLimit_(other.slopeLimit_) {}

void CharacterController::SetHeight(float height) {
    height_ = std::max(height, 0.f);
    Reshape();
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(radius, 0.f);
    Reshape();
}

void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = std::max(offset, 0.f);
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.f, 180.f);
}

bool CharacterController::Blocks(const Collider& other) const {
    return &other.GetGameObject() != &GetGameObject() && !other.IsTrigger() && World() &&
           World()->LayersCollide(GetGameObject().Layer(), other.GetGameObject().Layer());
}

// The upward part of a unit normal is the cosine of the slope angle. At a limit of 45 degrees the
// bound is about 0.707, so a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not;
// the small tolerance accepts a slope right at the limit.
bool CharacterController::Walkable(Vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    if (!IsActiveAndEnabled() || !IsRegistered()) return CollisionFlags::None;
    World()->PlaceNow(*this);
    Vec3 start;
    Quat upright;
    ShapePose(start, upright);
    const Vec3 from = PushOut(start);
    const bool climb =
        grounded_ && stepOffset_ > 0.f && glm::length(Vec3(motion.x, 0.f, motion.z)) > kMinMove;
    Walk first = Attempt(*this, from, motion, climb, std::move(hits_));
    // Stepping up must not carry it onto a slope it could not walk up.
    const bool onSteep = climb && first.steep && first.position.y > from.y + kSkin;
    // The retry starts from the same position with no step and an empty hit list, so nothing of
    // the dropped attempt reaches the handler. Walk holds references and cannot be assigned, hence
    // the choice during initialization.
    Walk walk = onSteep ? Attempt(*this, from, motion, false) : std::move(first);

    grounded_ = HasFlag(walk.flags, CollisionFlags::Below);
    // Measured from the start and not from the pushed-out position, so the push counts in both the
    // translation and the velocity.
    const Vec3 moved = walk.position - start;
    GetTransform().Translate(moved);
    World()->PlaceNow(*this);
    velocity_ = Time::DeltaTime() > 0.f ? moved / Time::DeltaTime() : Vec3(0.f);
    if (handler_) {
        // The copy keeps the callable alive if it replaces the handler through SetHitHandler while
        // it runs.
        const HitHandler handler = handler_;
        for (const auto& hit : walk.hits) handler(hit);
    }
    // Kept for the next move, so walking allocates nothing once the list has grown.
    hits_ = std::move(walk.hits);
    return walk.flags;
}

// Resolves the deepest overlap and tests again at the new place, for at most kMaxPushes passes,
// since leaving one surface can press the capsule into another. An overlap 0.05 deep moves the
// centre by 0.06 along the push direction, which leaves the usual gap.
Vec3 CharacterController::PushOut(Vec3 center) {
    btCollisionObject& object = *BulletObject();
    for (int i = 0; i < kMaxPushes; ++i) {
        object.setWorldTransform(Upright(center));
        OverlapProbe probe(*this);
        World()->BulletWorld().contactTest(&object, probe);
        if (probe.deepest <= 0.f) break;
        center += probe.push * (probe.deepest + kSkin);
    }
    return center;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    grounded_ = false;
    velocity_ = Vec3(0.f);
}

// Bullet takes the height of the cylinder without the caps: height 2 and radius 0.5 at scale 1
// give 1. When the caps use up the whole height the cylinder is 0 and the shape is a sphere, which
// is then taller than the height asked for.
std::unique_ptr<btCollisionShape> CharacterController::MakeShape(Vec3 scale) const {
    const float radius = radius_ * std::max(scale.x, scale.z);
    return std::make_unique<btCapsuleShape>(radius,
                                            std::max(height_ * scale.y - 2.f * radius, 0.f));
}

}  // namespace engine
