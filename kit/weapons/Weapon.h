#pragma once
// The kit's weapon: settings from its tuning record, the model and attachments on its object,
// ammunition in the equipped magazine. Fire shoots pooled bullets from the player camera with
// the tuning's scatter, flashes the muzzle and plays the shot; the character decides when.
#include <memory>

#include "engine/anim/Animator.h"
#include "kit/models/WeaponModels.h"
#include "kit/services/AudioService.h"
#include "kit/weapons/WeaponBehaviour.h"
#include "kit/weapons/WeaponTuning.h"

namespace kit {

class MagazineBehaviour;
class MuzzleBehaviour;
class ScopeBehaviour;

class Weapon : public WeaponBehaviour {
public:
    Weapon() = default;
    explicit Weapon(const WeaponTuning& tuning);

    const engine::Sprite& GetSpriteBody() const override { return spriteBody; }
    float GetFieldOfViewMultiplierAim() const override;
    float GetMultiplierMovementSpeed() const override { return tuning.multiplierMovementSpeed; }
    engine::Animator* GetAnimator() const override { return _animator; }
    std::shared_ptr<const engine::AnimatorController> GetAnimatorController() const override {
        return controller;
    }
    WeaponAttachmentManagerBehaviour* GetAttachmentManager() const override {
        return _attachmentManager;
    }
    const WeaponModel* GetModel() const override { return &model; }

    bool IsAutomatic() const override { return tuning.automatic; }
    bool IsBoltAction() const override { return tuning.boltAction; }
    bool GetAutomaticallyReloadOnEmpty() const override { return tuning.automaticReloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override {
        return tuning.automaticReloadOnEmptyDelay;
    }
    bool CanReloadAimed() const override { return tuning.canReloadAimed; }
    bool CanReloadWhenFull() const override { return tuning.canReloadWhenFull; }
    bool HasCycledReload() const override { return tuning.cycledReload; }
    float GetRateOfFire() const override { return tuning.roundsPerMinutes; }
    float GetSpread() const override { return tuning.spread; }
    float GetRecoilKick() const override { return tuning.recoilKick; }

    bool IsFull() const override { return ammunitionCurrent == GetAmmunitionTotal(); }
    bool HasAmmunition() const override { return ammunitionCurrent > 0; }
    int GetAmmunitionCurrent() const override { return ammunitionCurrent; }
    int GetAmmunitionTotal() const override;

    void Fire(float spreadMultiplier) override;
    void Reload() override;
    void FillAmmunition(int amount) override;
    void SetSlideBack(int back) override;
    void EjectCasing() override;
    // The set-up of creation again: attachments re-read, a full magazine.
    void ForceStart();
    const std::string& Name() const { return tuning.name; }

    // What the content says of this weapon; read, never changed, by the weapon itself.
    WeaponTuning tuning;
    engine::Sprite spriteBody;
    Clip audioClipReload, audioClipReloadEmpty;
    std::shared_ptr<const engine::AnimatorController> controller;
    WeaponModel model;
    int ammunitionCurrent = 0;

protected:
    // Needs the attachment manager to be awake: it comes before the weapon on the object.
    void Awake() override;

    engine::Transform* playerCamera = nullptr;
    engine::GameObject* _shooter = nullptr;
    engine::Animator* _animator = nullptr;
    WeaponAttachmentManagerBehaviour* _attachmentManager = nullptr;
    ScopeBehaviour* _scope = nullptr;
    MagazineBehaviour* _magazine = nullptr;
    MuzzleBehaviour* _muzzle = nullptr;
};

}  // namespace kit
