#pragma once
// The first-person weapon models the weapon character's inventory holds, by inventory index
// 1 to 17 ("Prefabs/Weapons/Weapon_{index}"), each with its magazine size.
#include "game/data/LootType.h"
#include "game/player/Character.h"
#include "kit/weapons/WeaponBehaviour.h"

// A weapon model of the inventory, and the weapon as the kit's interface elements read it:
// its picture (the store's icon of its kind) and, from the character's inventory entry, how
// it shoots and what its magazine holds. The character fires and reloads it; the kit's
// operations on it change nothing.
class FirstPersonWeaponModel : public kit::WeaponBehaviour {
public:
    int InventoryIndex = 0;
    int MagazineCapacity = 0;
    engine::Sprite spriteBody;

    const engine::Sprite& GetSpriteBody() const override { return spriteBody; }
    float GetFieldOfViewMultiplierAim() const override;
    float GetMultiplierMovementSpeed() const override;
    engine::Animator* GetAnimator() const override { return nullptr; }
    std::shared_ptr<const engine::AnimatorController> GetAnimatorController() const override {
        return nullptr;
    }
    kit::WeaponAttachmentManagerBehaviour* GetAttachmentManager() const override { return nullptr; }
    const kit::WeaponModel* GetModel() const override { return nullptr; }
    bool IsAutomatic() const override;
    bool IsBoltAction() const override;
    bool GetAutomaticallyReloadOnEmpty() const override;
    float GetAutomaticallyReloadOnEmptyDelay() const override;
    bool CanReloadAimed() const override;
    bool CanReloadWhenFull() const override { return false; }
    bool HasCycledReload() const override { return false; }
    float GetRateOfFire() const override;
    float GetSpread() const override;
    float GetRecoilKick() const override { return 1.f; }
    bool IsFull() const override;
    bool HasAmmunition() const override;
    int GetAmmunitionCurrent() const override;
    int GetAmmunitionTotal() const override;
    void Fire(float) override {}
    void Reload() override {}
    void FillAmmunition(int) override {}
    void SetSlideBack(int) override {}
    void EjectCasing() override {}

private:
    // The character's entry for this model; null outside a character.
    const Character::Weapon* Entry() const;
    // Its settings, the defaults outside a character.
    const Character::WeaponSettings& Settings() const;
};

struct FirstPersonWeaponModels {
    static constexpr int kCount = 17;
    static void Register();
    // The weapon kind inventory index `index` holds: Weapon_i, the last one Weapon_20.
    static LootType WeaponAt(int index);
};
