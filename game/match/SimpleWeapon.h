#pragma once
// A computer-driven human's gun: a round count, the line-of-fire test and one projectile per
// shot from the child object named "Muzzle". At creation it finds its muzzle, flash and owner.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "game/match/Loot.h"

namespace engine {
class ParticleSystem;
}
class IPlayer;

class SimpleWeapon : public engine::Component {
public:
    struct ShootDelayPreset {
        float From = 1.f;
        float To = 2.f;
    };
    struct Settings {
        Loot::Type WeaponType = Loot::Type::Weapon_1;
        std::string Projectile;  // template path
        float ProjectileImpulse = 60.f;
        ShootDelayPreset ShootDelay;
        engine::LayerMask CheckCanShootMask = engine::kAllLayers;
    };

    SimpleWeapon() = default;
    explicit SimpleWeapon(Settings settings) : _settings(std::move(settings)) {}

    Loot::Type WeaponType() const { return _settings.WeaponType; }
    const ShootDelayPreset& ShootDelay() const { return _settings.ShootDelay; }
    int BulletsCount() const { return _bulletsCount; }
    void AddBullets(int count) { _bulletsCount += count; }
    void Clear() { _bulletsCount = 0; }

    // A ray of at most 30 units from the muzzle towards the target raised by `yOffset` hits
    // something off the default layer.
    bool CanShoot(const engine::Transform& target, float yOffset) const;
    // One projectile from the muzzle towards the point raised by `yOffset`; rounds unchanged.
    void Fire(engine::Vec3 targetPoint, float yOffset);
    engine::Vec3 MuzzlePosition() const;

protected:
    void Awake() override;

private:
    engine::Vec3 Direction(engine::Vec3 target, float yOffset) const;
    engine::GameObject* Launch(engine::Vec3 direction) const;

    Settings _settings;
    int _bulletsCount = 0;
    engine::Ref<engine::GameObject> _shootPoint;
    engine::Ref<engine::ParticleSystem> _muzzleFlash;
    IPlayer* _owner = nullptr;
};
