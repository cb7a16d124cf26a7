/*
 * Takes an explosive shot through arming, flight and detonation. Start applies the launch force,
 * unless constant force is chosen, and starts LifeTimer; FixedUpdate keeps the nose along the
 * velocity. Both contact handlers lead to Explode, where _canExplode and hasCollided decide
 * whether the contact counts. An accepted contact quiets the shot, schedules its removal, shows
 * the effect and runs Blast.
 */
#include "game/match/ProjectileScript.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/data/Configuration.h"
#include "game/match/IPlayer.h"

namespace {
constexpr float kArmingDelay = 0.15f;
}

void ProjectileScript::Start() {
    _canExplode = _canExplodeOnStart;
    if (!useConstantForce)
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->AddForce(GetTransform().Forward() * force);
    StartTask(LifeTimer(), "LifeTimer");
}

engine::Task ProjectileScript::LifeTimer() {
    co_await engine::WaitSeconds(kArmingDelay);
    _canExplode = true;
    // This wait begins after arming, so the default 30 s means removal about 30.15 s after the
    // first frame.
    co_await engine::WaitSeconds(despawnTime);
    engine::Destroy(&GetGameObject());
}

void ProjectileScript::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 velocity = body->Velocity();
    // The limit is on the squared speed, so it equals a speed of 0.00001. A slower body has no
    // usable heading and keeps its last rotation.
    if (glm::dot(velocity, velocity) >= 1e-10f)
        GetTransform().SetRotation(engine::LookRotation(velocity));
    // The flag is set in the same step, so the push and the timer happen once. The push follows
    // the rotation set just above.
    if (useConstantForce && !hasStartedExplode) {
        body->AddForce(GetTransform().Forward() * constantForceSpeed);
        StartTask(SelfExplosion(), "SelfExplosion");
        hasStartedExplode = true;
    }
}

engine::Task ProjectileScript::SelfExplosion() {
    co_await engine::WaitSeconds(explodeAfter);
    // A contact may have detonated the shot during the wait; its effect is then not shown a second
    // time.
    if (!hasCollided) Effect(GetTransform().Position(), GetTransform().Rotation());
    GoQuiet();
    co_await engine::WaitSeconds(destroyDelay);
    engine::Destroy(&GetGameObject());
}

engine::Task ProjectileScript::Removal() {
    co_await engine::WaitSeconds(destroyDelay);
    engine::Destroy(&GetGameObject());
}

void ProjectileScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.other) Explode(*collision.other, collision.point, collision.normal);
}

// Triggers give no contact data, so the shot's position and reversed heading serve as point and
// normal.
void ProjectileScript::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Nextbot"))
        Explode(other.GetGameObject(), GetTransform().Position(), -GetTransform().Forward());
}

void ProjectileScript::Effect(engine::Vec3 point, engine::Quat rotation) const {
    engine::GameObject* effect =
        engine::Resources::Instantiate(explosionPrefab, nullptr, point, rotation);
    if (effect) engine::Destroy(effect, 3.f);
}

// The mesh hides, the body stops and lets everything through, the trails die down.
void ProjectileScript::GoQuiet() {
    for (auto* mesh : GetComponentsInChildren<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
    if (usesParticles)
        for (auto* trail : GetComponentsInChildren<engine::ParticleSystem>()) trail->Stop();
}

void ProjectileScript::Explode(const engine::GameObject& hit, engine::Vec3 point,
                               engine::Vec3 normal) {
    // A contact before arming is dropped, not remembered. hasCollided is set before anything else
    // happens, so several contacts in one step still cause a single detonation.
    if (hit.CompareTag("Player") || !_canExplode || hasCollided) return;
    hasCollided = true;
    GoQuiet();
    // The hidden shot stays for destroyDelay, which gives its trails time to die down.
    StartTask(Removal(), "Removal");
    Effect(point, engine::LookRotation(normal));
    Blast();
}

void ProjectileScript::Blast() {
    const engine::Vec3 centre = GetTransform().Position();
    // Damage does not fall off with distance: a BulletDamageSize of 10 gives 50 anywhere within
    // the radius. Without configuration the blast still pushes bodies but deals 0.
    const float damage =
        Configuration::Data() ? 5.f * Configuration::Data()->BulletDamageSize() : 0.f;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        engine::GameObject& object = collider->GetGameObject();
        if (object.CompareTag("Player") || &object == &GetGameObject()) continue;
        // The push comes before the tag test, so bodies that are not nextbots are thrown as well.
        if (auto* body = collider->AttachedRigidbody())
            body->AddExplosionForce(50.f * power, centre, radius, 3.f);
        if (!object.CompareTag("Nextbot")) continue;
        if (IPlayer* player = IPlayer::FromObject(object)) player->GetDamage(damage, FromPlayer());
        // Catching a nextbot requests removal without waiting for destroyDelay. The loop goes on,
        // so the remaining colliders still get their push and damage.
        engine::Destroy(&GetGameObject());
    }
}
