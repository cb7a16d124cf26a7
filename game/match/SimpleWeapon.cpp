/*
 * Aims and launches shots from a muzzle. Awake caches the muzzle, flash and owner. CanShoot and
 * Fire both aim through Direction, so the same target and offset give the same line. Fire does not
 * consult CanShoot, so a caller that wants a clear line must ask first; it then picks the shot's
 * setup by weapon type and leaves spawning and velocity to Launch.
 */
#include "game/match/SimpleWeapon.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/match/IPlayer.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/Projectile.h"
#include "game/match/ProjectileScript.h"

namespace {
constexpr float kLineOfFire = 30.f;
}

void SimpleWeapon::Awake() {
    _shootPoint = GetGameObject().Find("Muzzle");
    _muzzleFlash = GetComponentInChildren<engine::ParticleSystem>(true);
    _owner = IPlayer::FromObject(GetGameObject());
}

// Without a "Muzzle" child the weapon's own position is used.
engine::Vec3 SimpleWeapon::MuzzlePosition() const {
    return (_shootPoint ? _shootPoint->GetTransform() : GetTransform()).Position();
}

// Returns a unit vector, or zero when the target is practically at the muzzle, which avoids
// dividing by almost nothing. From a muzzle at the origin, target (3, 3, 0) with offset 1 gives
// (3, 4, 0), length 5, so (0.6, 0.8, 0).
engine::Vec3 SimpleWeapon::Direction(engine::Vec3 target, float yOffset) const {
    const engine::Vec3 delta =
        engine::Vec3(target.x, target.y + yOffset, target.z) - MuzzlePosition();
    const float distance = glm::length(delta);
    return distance > 1e-5f ? delta / distance : engine::Vec3(0.f);
}

bool SimpleWeapon::CanShoot(const engine::Transform& target, float yOffset) const {
    const engine::Vec3 direction = Direction(target.Position(), yOffset);
    if (direction == engine::Vec3(0.f)) return false;
    const auto hit = engine::Physics::Raycast(MuzzlePosition(), direction, kLineOfFire,
                                              _settings.CheckCanShootMask);
    // The first collider on the ray decides. One on the default layer blocks the shot; one on
    // another layer allows it, even if it is not the target itself. A ray that meets nothing
    // within kLineOfFire counts as no shot.
    return hit && hit->collider && hit->collider->GetGameObject().Layer() != Layers::kDefault;
}

engine::GameObject* SimpleWeapon::Launch(engine::Vec3 direction) const {
    // Shots belong to the level, so they go with the map.
    Level* level = GetComponentInParent<Level>(true);
    engine::GameObject* parent = level ? &level->GetGameObject() : nullptr;
    // The shot spawns unrotated; the velocity set below carries the aim. A zero direction leaves
    // it without speed.
    engine::GameObject* shot = engine::Resources::Instantiate(
        _settings.Projectile, parent, MuzzlePosition(), engine::Quat(1.f, 0.f, 0.f, 0.f));
    if (!shot) return nullptr;
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->SetVelocity(direction * _settings.ProjectileImpulse);
    return shot;
}

void SimpleWeapon::Fire(engine::Vec3 targetPoint, float yOffset) {
    const engine::Vec3 direction = Direction(targetPoint, yOffset);
    // Types 1 and 3 set up a bullet with five times the damage, types 2 and 4 an explosive shot.
    // Both receive the owner so that kills can be credited. Other types leave before the muzzle
    // flash.
    switch (_settings.WeaponType) {
        case Loot::Type::Weapon_1:
        case Loot::Type::Weapon_3:
            if (engine::GameObject* shot = Launch(direction))
                if (auto* bullet = shot->GetComponent<Projectile>()) {
                    bullet->DamageMult = 5.f;
                    bullet->SetFromPlayer(_owner);
                }
            break;
        case Loot::Type::Weapon_2:
        case Loot::Type::Weapon_4:
            if (engine::GameObject* shot = Launch(direction))
                if (auto* rocket = shot->GetComponent<ProjectileScript>())
                    rocket->SetFromPlayer(_owner);
            break;
        default:
            return;
    }
    if (_muzzleFlash) _muzzleFlash->Play();
}
