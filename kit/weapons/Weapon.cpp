/*
 * Runs a weapon's shots, reloads and ammunition count. Awake finds the animator, the shooter and
 * the player camera, then ForceStart caches the equipped scope, magazine and muzzle that the other
 * methods read. Fire spends a round and launches projectiles from the pool; Reload only starts the
 * sound and animation, and FillAmmunition is what puts rounds back.
 */
#include "kit/weapons/Weapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "kit/anim/KitAnimatorControllers.h"
#include "kit/bullets/Casings.h"
#include "kit/bullets/Projectile.h"
#include "kit/character/CharacterBehaviour.h"
#include "kit/services/GameModeService.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/MagazineBehaviour.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"

namespace kit {

// Both reload clips start as the same one; the second copies the first, which must stay declared
// before it.
Weapon::Weapon(const WeaponTuning& t)
    : tuning(t),
      audioClipReload(AudioManagerService::Load(t.reloadSound)),
      audioClipReloadEmpty(audioClipReload),
      controller(BuildArmsController(t)) {}

void Weapon::Awake() {
    _animator = GetComponent<engine::Animator>();
    _attachmentManager = GetComponent<WeaponAttachmentManagerBehaviour>();
    // Without a character above it, the weapon's own object goes to the projectiles as the
    // shooter.
    _shooter = &GetGameObject();
    if (auto* character = GetComponentInParent<CharacterBehaviour>(true)) {
        _shooter = &character->GetGameObject();
    }
    auto* mode = ServiceLocator::Get<IGameModeService>();
    CharacterBehaviour* player = mode ? mode->GetPlayerCharacter() : nullptr;
    if (player && player->GetCameraWorld())
        playerCamera = &player->GetCameraWorld()->GetTransform();
    ForceStart();
}

void Weapon::ForceStart() {
    // The attachments are cached here, so a newly chosen one reaches Fire only after another call,
    // which also refills the magazine.
    if (!_attachmentManager) return;
    _scope = _attachmentManager->GetEquippedScope();
    _magazine = _attachmentManager->GetEquippedMagazine();
    _muzzle = _attachmentManager->GetEquippedMuzzle();
    ammunitionCurrent = GetAmmunitionTotal();
}

float Weapon::GetFieldOfViewMultiplierAim() const {
    if (_scope) return _scope->GetMultiplierFieldOfView() * tuning.fieldOfViewMultiplierAim;
    engine::Log::Warning("Weapon has no scope equipped!");
    return 1.f;
}

int Weapon::GetAmmunitionTotal() const {
    return _magazine ? _magazine->GetAmmunitionTotal() : 0;
}

void Weapon::Fire(float spreadMultiplier) {
    if (!_muzzle || !playerCamera) return;
    if (_animator) _animator->Play("Fire", 0, 0.f);
    // The count stops at zero but the shot still goes out, so the caller must check HasAmmunition
    // first.
    ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, GetAmmunitionTotal());
    if (ammunitionCurrent == 0) SetSlideBack(1);
    _muzzle->Effect();
    if (auto* audio = ServiceLocator::Get<IAudioManagerService>())
        audio->PlayOneShot(_muzzle->GetAudioClipFire());
    ProjectilePool* pool = ProjectilePool::Instance();
    // Without a pool the round is still spent, and the flash and sound still play.
    if (!pool) return;
    const engine::Quat aim = playerCamera->Rotation();
    for (int i = 0; i < tuning.shotCount; ++i) {
        // With a spread of 2 and a multiplier of 0.5, a bullet turns at most 1 degree about either
        // axis.
        const engine::Vec3 scatter =
            engine::Random::InsideUnitSphere() * tuning.spread * spreadMultiplier;
        const engine::Quat rotation = aim * engine::EulerDegrees({scatter.y, scatter.x, 0.f});
        pool->Take().Launch(playerCamera->Position(),
                            rotation * engine::kForward * tuning.projectileImpulse, tuning.damage,
                            _shooter);
    }
}

void Weapon::Reload() {
    if (_animator) _animator->SetBool("Reloading", true);
    // Reload leaves the count alone, so HasAmmunition still tells a part-used magazine from an
    // empty one here and below.
    if (auto* audio = ServiceLocator::Get<IAudioManagerService>())
        audio->PlayOneShot(HasAmmunition() ? audioClipReload : audioClipReloadEmpty);
    const char* state = tuning.cycledReload ? "Reload Open"
                        : HasAmmunition()   ? "Reload"
                                            : "Reload Empty";
    if (_animator) _animator->Play(state, 0, 0.f);
}

void Weapon::FillAmmunition(int amount) {
    if (!_magazine) return;
    const int total = GetAmmunitionTotal();
    // Zero means a full magazine; otherwise 28 rounds plus 5 with a capacity of 30 gives 30.
    ammunitionCurrent = amount == 0 ? total : std::clamp(ammunitionCurrent + amount, 0, total);
}

void Weapon::SetSlideBack(int back) {
    if (_animator) _animator->SetBool("Slide Back", back != 0);
}

void Weapon::EjectCasing() {
    Casings* casings = Casings::Instance();
    if (!casings || !model.ejectionPort) return;
    const engine::Transform& port = model.ejectionPort->GetTransform();
    // Mostly right and up and a little backwards, at random speeds so that casings do not all fly
    // alike.
    const engine::Vec3 throwOut = port.Right() * engine::Random::Range(1.6f, 2.4f) +
                                  port.Up() * engine::Random::Range(1.2f, 1.8f) -
                                  port.Forward() * 0.3f;
    casings->Eject(port.Position(), port.Rotation() * engine::EulerDegrees({0.f, 90.f, 0.f}),
                   throwOut);
}

}  // namespace kit
