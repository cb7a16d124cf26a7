/*
 * Bullets here do no physics of their own; they are points moved along a straight line, with a ray
 * cast ahead of each step. A pool builds them all at creation and Take hands one out, but the
 * bullet counts as busy only once Launch sets its flying flag. From then on Update advances it
 * until a hit goes through Impact or its age reaches the limit, and both ends meet in Land, which
 * clears the flag that Take looks for.
 */
#include "kit/bullets/Projectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "kit/KitLayers.h"
#include "kit/bullets/ImpactEffects.h"
#include "kit/bullets/Target.h"
#include "kit/models/ModelParts.h"

namespace kit {

namespace {

constexpr float kTracerLength = 2.5f;

// With no shooter nothing belongs, so every hit counts.
bool Belongs(const engine::Collider& collider, const engine::GameObject* root) {
    return root && (&collider.GetGameObject() == root || collider.GetGameObject().IsChildOf(*root));
}

}  // namespace

void Projectile::Awake() {
    mask = engine::kAllLayers & ~engine::LayerBit(layers::kCasings) &
           ~engine::LayerBit(layers::kViewModel);
    // The child must exist before this runs, which is why the pool makes the tracer first and adds
    // this component last.
    _tracer = GetGameObject().Find("Tracer");
    if (_tracer) _tracer->SetActive(false);
}

void Projectile::Launch(engine::Vec3 origin, engine::Vec3 velocity, float damage,
                        engine::GameObject* shooter) {
    GetTransform().SetPositionAndRotation(origin, engine::LookRotation(velocity));
    _velocity = velocity;
    _damage = damage;
    _shooter = shooter;
    _age = 0.f;
    _flying = true;
}

void Projectile::Update() {
    if (!_flying) return;
    const float dt = engine::Time::DeltaTime();
    _age += dt;
    const engine::Vec3 from = GetTransform().Position();
    const float speed = glm::length(_velocity);
    const engine::Vec3 direction = _velocity / speed;
    float reach = speed * dt;
    // At speed 100 and a 0.01 s frame the reach is 1. The shooter's collider met at 0.2 moves the
    // start to 0.25 and leaves 0.75 to search.
    engine::Vec3 start = from;
    // A hit on the shooter's own body is stepped over once.
    for (int tries = 0; tries < 2 && reach > 0.f; ++tries) {
        const auto hit = engine::Physics::Raycast(start, direction, reach, mask, false);
        if (!hit) break;
        if (!Belongs(*hit->collider, _shooter)) return Impact(*hit);
        start = hit->point + direction * 0.05f;
        reach -= hit->distance + 0.05f;
    }
    // Moves the full step from the old position, since start and reach may have been altered by
    // the loop.
    GetTransform().SetPosition(from + direction * speed * dt);
    // The streak shows from the second frame, once it has left the muzzle's glare.
    if (_tracer) _tracer->SetActive(_age > dt * 1.5f);
    if (_age >= lifeTime) Land();
}

// The bullet still counts as flying while OnImpact runs, because Land comes last.
void Projectile::Impact(const engine::RaycastHit& hit) {
    engine::GameObject& object = hit.collider->GetGameObject();
    const bool hard = object.CompareTag("Metal") || object.GetComponentInParent<Target>();
    if (ImpactEffects* effects = ImpactEffects::Instance())
        effects->Spawn(hit.point, hit.normal, hard ? Surface::Metal : Surface::Concrete);
    // The push follows the flight direction and grows with damage: 20 gives an impulse of 1.
    if (engine::Rigidbody* body = hit.collider->AttachedRigidbody())
        body->AddForceAtPosition(glm::normalize(_velocity) * _damage * 0.05f, hit.point,
                                 engine::ForceMode::Impulse);
    if (Target* target = object.GetComponentInParent<Target>()) target->Hit();
    OnImpact(hit);
    Land();
}

void Projectile::Land() {
    _flying = false;
    if (_tracer) _tracer->SetActive(false);
}

void ProjectilePool::Awake() {
    static const auto tracerMaterial = parts::Unlit({1.f, 0.85f, 0.45f, 1.f});
    for (int i = 0; i < kSize; ++i) {
        engine::GameObject* bullet = GetScene().CreateObject("Bullet", &GetGameObject());
        engine::GameObject* tracer = GetScene().CreateObject("Tracer", bullet);
        tracer->GetTransform().SetLocalPosition({0.f, 0.f, -kTracerLength * 0.5f});
        tracer->GetTransform().SetLocalScale({0.012f, 0.012f, kTracerLength});
        tracer->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), tracerMaterial);
        _bullets.push_back(bullet->AddComponent<Projectile>());
    }
}

// The search starts at _next and wraps, so with 46 busy and 47 free it returns 47 and leaves _next
// at 0.
Projectile& ProjectilePool::Take() {
    for (int i = 0; i < kSize; ++i) {
        Projectile* bullet = _bullets[(_next + i) % kSize];
        if (bullet->IsFlying()) continue;
        _next = (_next + i + 1) % kSize;
        return *bullet;
    }
    // This one is still flying; the next Launch overwrites its flight, which ends without an
    // impact.
    Projectile& oldest = *_bullets[_next];
    _next = (_next + 1) % kSize;
    return oldest;
}

int ProjectilePool::FlyingCount() const {
    int count = 0;
    for (const Projectile* bullet : _bullets) count += bullet->IsFlying() ? 1 : 0;
    return count;
}

}  // namespace kit
