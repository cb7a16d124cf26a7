/*
 * Ends a bullet's flight either by LifeTimer or by its first impact. Solid contacts and nextbot
 * trigger contacts both lead to Hit, which marks the bullet for removal before it deals any
 * damage.
 */
#include "game/match/Projectile.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/resources/Resources.h"
#include "game/data/Configuration.h"
#include "game/match/IPlayer.h"

void Projectile::Start() {
    StartTask(LifeTimer(), "LifeTimer");
}

engine::Task Projectile::LifeTimer() {
    co_await engine::WaitSeconds(_lifeTime);
    engine::Destroy(&GetGameObject());
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) Hit(*collision.collider, collision.point, collision.normal);
}

// Other triggers are ignored, so the bullet flies on through them. A trigger reports no contact
// point, so the bullet's own position and reversed heading stand in.
void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Nextbot"))
        Hit(other, GetTransform().Position(), -GetTransform().Forward());
}

void Projectile::Hit(engine::Collider& other, engine::Vec3 point, engine::Vec3 normal) {
    engine::GameObject& target = other.GetGameObject();
    // A second contact in the same step finds the bullet already being destroyed and stops here,
    // so one bullet damages once.
    if (target.GetComponentInParent<Projectile>(true) || GetGameObject().IsDestroying()) return;
    engine::Destroy(&GetGameObject());
    if (!target.CompareTag("Nextbot")) return;
    if (engine::GameObject* blood = engine::Resources::Instantiate(
            "Prefabs/Effects/BloodImpact", nullptr, point, engine::LookRotation(normal)))
        engine::Destroy(blood, 2.f);
    // With a BulletDamageSize of 10 and a DamageMult of 5, the hit costs 50.
    if (IPlayer* player = IPlayer::FromObject(target); player && Configuration::Data())
        player->GetDamage(Configuration::Data()->BulletDamageSize() * DamageMult, FromPlayer());
}
