#pragma once
// The user's weapon character: the inventory of first-person weapons (index 0 is empty
// hands), the stick and look zone turned into movement and look input, firing at each
// weapon's rate, magazines used in order and reloaded from, aiming, running and the world
// camera's field of view. A weapon put down keeps its magazines; taken again it starts with a
// full active magazine. With every magazine spent a weapon is put away.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/data/Configuration.h"
#include "kit/character/CharacterBehaviour.h"

class CharacterInventory;
class IPlayer;
class Movement;

class Character : public kit::CharacterBehaviour {
public:
    enum class InputPhase { Disabled = 0, Waiting = 1, Started = 2, Performed = 3, Canceled = 4 };

    // How a weapon kind shoots (the weapon's authored settings).
    struct WeaponSettings {
        bool automatic = false;
        bool boltAction = false;
        int shotCount = 1;
        float spread = 0.25f;  // degrees at the edge of the cone
        float projectileImpulse = 400.f;
        float roundsPerMinutes = 200.f;
        bool automaticReloadOnEmpty = true;
        float automaticReloadOnEmptyDelay = 0.25f;
        bool canReloadAimed = true;
        float multiplierMovementSpeed = 1.f;
        float multiplierFieldOfViewAiming = 0.7f;
        float reloadSeconds = 1.4f;
        std::string projectile = "Prefabs/Projectiles/Bullet";
    };
    struct Magazine {
        int capacity = 30;
        bool used = false;
    };
    // One inventory entry: a weapon model under the hands and its ammunition.
    struct Weapon {
        engine::Ref<engine::GameObject> object;
        WeaponSettings settings;
        std::vector<Magazine> magazines;
        int magazineIndex = 0;
        int ammunitionCurrent = 0;
        bool slideBack = false;

        int Capacity() const;
        bool HasAmmunition() const { return ammunitionCurrent > 0; }
        bool IsFull() const { return ammunitionCurrent >= Capacity(); }
        bool CanChangeMagazine() const;
        void ChangeMagazine();
        // Rounds of the magazines not used up, the active one counted full.
        int GetAllBulletCount() const;
        // 0 fills the active magazine.
        void FillAmmunition(int amount);
    };

    int CurrentWeaponId() const { return _equipped; }
    bool IsCurrentWeapon(int id) const { return id == _equipped; }
    // Takes inventory index `id` at once with a full active magazine; 0 is empty hands.
    void SwitchWeeapon(int id);
    void AddMagazine(int count);
    void SetWeaponSkin(const WeaponSkin::SkinPreset& skin);
    void UpdateMagazinesSkin() {}
    void TryToFire(InputPhase phase);
    void Jump();
    void ShortJump();
    void StopJump();
    void DoAim() {}
    bool HoldingButtonAim = false;
    engine::Camera* GetCameraWorld() const override { return cameraWorld.Get(); }
    // The equipped weapon, null with empty hands.
    const Weapon* Equipped() const;
    int WeaponCount() const { return static_cast<int>(_weapons.size()); }

    engine::Vec2 GetInputMovement() const override { return axisMovement; }
    engine::Vec2 GetInputLook() const override { return axisLook; }
    bool IsRunning() const override { return running; }
    bool IsAiming() const override { return aiming; }
    bool IsReloading() const override { return reloading; }
    bool IsHoldingButtonFire() const override { return holdingButtonFire; }
    int GetShotsFired() const override { return shotsFired; }
    float AimingAlpha() const { return aimingAlpha; }
    // The equipped weapon's pace on foot.
    float MovementSpeedMultiplier() const;
    // Reserve rounds as the ammunition text shows them.
    int ReserveRounds() const;
    float Pitch() const { return _pitch; }

    // Where the template keeps the eyes, the world camera and the hands.
    static constexpr const char* kHeadPath = "Head";
    static constexpr const char* kCameraPath = "Head/MainCamera";
    static constexpr const char* kHandsPath = "Head/MainCamera/FirstPersonBody/Hands";

    // Parts of the template, found under the object at creation.
    engine::Ref<engine::Camera> cameraWorld;
    engine::Ref<engine::GameObject> pitchPivot;   // turns up and down with the look
    engine::Ref<engine::GameObject> weaponsRoot;  // the hands: weapon models are made under it
    float fieldOfView = 70.f;
    float fieldOfViewRunningMultiplier = 1.05f;
    float dampTimeAiming = 0.3f;
    float runningInterpolationSpeed = 12.f;
    // Degrees turned per unit of look input (the kit camera look's sensitivity).
    float lookSensitivity = 5.f;
    float pitchLimit = 80.f;

    // The kit's view of this character: its inventory (the weapon models under the hands),
    // for the kit's interface elements. It neither crouches, holsters, throws nor melees, and
    // its reloads are timed by itself, so the arms' animation events change nothing.
    kit::InventoryBehaviour* GetInventory() const override;
    bool IsLowered() const override { return false; }
    engine::Camera* GetCameraDepth() const override { return nullptr; }
    int GetGrenadesCurrent() const override { return 0; }
    int GetGrenadesTotal() const override { return 0; }
    bool IsHolstered() const override { return _equipped == 0; }
    bool IsCrouching() const override { return false; }
    bool IsThrowingGrenade() const override { return false; }
    bool IsMeleeing() const override { return false; }
    bool IsCursorLocked() const override { return true; }
    bool IsTutorialTextVisible() const override { return false; }
    const Clips& GetAudioClipsGrenadeThrow() const override { return _noClips; }
    const Clips& GetAudioClipsMelee() const override { return _noClips; }
    bool IsInspecting() const override { return false; }
    void EjectCasing() override {}
    void FillAmmunition(int amount) override;
    void Grenade() override {}
    void SetActiveMagazine(int) override {}
    void AnimationEndedBolt() override {}
    void AnimationEndedReload() override {}
    void AnimationEndedGrenadeThrow() override {}
    void AnimationEndedMelee() override {}
    void AnimationEndedInspect() override {}
    void AnimationEndedHolster() override {}
    void SetSlideBack(int back) override;
    void SetActiveKnife(int) override {}
    // The inventory entry at `id`; null outside the inventory.
    const Weapon* WeaponAt(int id) const;

    // How a weapon of `category` shoots.
    static WeaponSettings SettingsFor(Configuration::StoreWeaponType category, int index);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Weapon* EquippedWeapon();
    bool CanFire() const;
    bool CanAim() const;
    bool CanRun() const;
    bool NextbotHeld() const;
    void ReadInput();
    void Look();
    void Fire();
    void EmptyClick();
    void PlayReloadAnimation();
    void PoseHands();
    engine::Task TryReloadAutomatic();
    engine::Task ReloadAnimation(float seconds);

    std::vector<Weapon> _weapons;  // index 0 is empty hands
    int _equipped = 0;
    IPlayer* _playerCore = nullptr;
    Movement* _movement = nullptr;
    bool aiming = false, wasAiming = false, running = false, reloading = false;
    bool holdingButtonFire = false;
    float lastShotTime = -1000.f;
    int shotsFired = 0;
    float aimingAlpha = 0.f, runningAlpha = 0.f;
    float _recoil = 0.f;
    engine::Vec2 axisLook{0.f}, axisMovement{0.f};
    float _pitch = 0.f;
    engine::Ref<CharacterInventory> _inventory;
    Clips _noClips;
};
