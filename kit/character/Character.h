#pragma once
// The kit's first-person character: it holds the inventory, turns movement, look, aim and
// trigger input into shots, reloads, aiming, running and the arms animator's parameters, and
// drives the world camera's field of view. Input arrives through the setters and the Try
// operations (a game binds its controls to them; the console drives them in tests).
// Action flags are set when an action starts and cleared by the arms animations' ended events.
#include "engine/anim/Animator.h"
#include "kit/character/CharacterBehaviour.h"

namespace kit {

class MovementBehaviour;
class ScopeBehaviour;
class MagazineBehaviour;
class LowerWeapon;
class WeaponBehaviour;
class WeaponAttachmentManagerBehaviour;

enum class InputPhase { Disabled = 0, Waiting = 1, Started = 2, Performed = 3, Canceled = 4 };

class Character : public CharacterBehaviour {
public:
    int GetShotsFired() const override { return shotsFired; }
    bool IsLowered() const override;
    engine::Camera* GetCameraWorld() const override { return cameraWorld; }
    engine::Camera* GetCameraDepth() const override { return cameraDepth; }
    InventoryBehaviour* GetInventory() const override { return inventory; }
    int GetGrenadesCurrent() const override { return grenadeCount; }
    int GetGrenadesTotal() const override { return grenadeTotal; }
    bool IsRunning() const override { return running; }
    bool IsHolstered() const override { return holstered; }
    bool IsCrouching() const override;
    bool IsReloading() const override { return reloading; }
    bool IsThrowingGrenade() const override { return throwingGrenade; }
    bool IsMeleeing() const override { return meleeing; }
    bool IsAiming() const override { return aiming; }
    bool IsCursorLocked() const override { return true; }
    bool IsTutorialTextVisible() const override { return false; }
    engine::Vec2 GetInputMovement() const override { return axisMovement; }
    engine::Vec2 GetInputLook() const override { return axisLook; }
    const Clips& GetAudioClipsGrenadeThrow() const override { return audioClipsGrenadeThrow; }
    const Clips& GetAudioClipsMelee() const override { return audioClipsMelee; }
    bool IsInspecting() const override { return inspecting; }
    bool IsHoldingButtonFire() const override { return holdingButtonFire; }

    void EjectCasing() override;
    void FillAmmunition(int amount) override;
    void Grenade() override {}
    void SetActiveMagazine(int active) override;
    void AnimationEndedBolt() override;
    void AnimationEndedReload() override { reloading = false; }
    void AnimationEndedGrenadeThrow() override { throwingGrenade = false; }
    void AnimationEndedMelee() override { meleeing = false; }
    void AnimationEndedInspect() override { inspecting = false; }
    void AnimationEndedHolster() override { holstering = false; }
    void SetSlideBack(int back) override;
    void SetActiveKnife(int) override {}

    // Input.
    void SetInputMovement(engine::Vec2 axis) { inputMovement = axis; }
    // Degrees to turn this frame, x to the right, y up.
    void SetInputLook(engine::Vec2 degrees) { inputLook = degrees; }
    void TryToFire(InputPhase phase);
    // Holds the trigger for `seconds`: pressed now, held (a semi-automatic pulled again each
    // frame), released after.
    void HoldTrigger(float seconds);
    void TryReload();
    void TryInspect();
    void TryHolster();
    void SwitchWeapon(int index);
    WeaponBehaviour* GetEquippedWeapon() const { return equippedWeapon; }
    float AimingAlpha() const { return aimingAlpha; }
    float RunningAlpha() const { return runningAlpha; }
    bool IsBolting() const { return bolting; }

    bool HoldingButtonAim = false;
    bool holdingButtonRun = false;
    int weaponIndexEquippedAtStart = 0;
    InventoryBehaviour* inventory = nullptr;
    engine::Camera* cameraWorld = nullptr;
    engine::Camera* cameraDepth = nullptr;
    engine::Animator* characterAnimator = nullptr;
    int grenadeTotal = 10;
    float dampTimeTurning = 0.4f;
    float dampTimeLocomotion = 0.15f;
    float dampTimeAiming = 0.3f;
    float runningInterpolationSpeed = 12.f;
    float aimingSpeedMultiplier = 1.f;
    float fieldOfView = 75.f;
    float fieldOfViewRunningMultiplier = 1.05f;
    float fieldOfViewWeapon = 60.f;
    Clips audioClipsMelee, audioClipsGrenadeThrow;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    bool CanPlayAnimationFire() const;
    bool CanPlayAnimationReload() const;
    bool CanAim() const;
    bool CanRun() const;
    bool CanPlayAnimationHolster() const;
    void Fire();
    void PlayReloadAnimation();
    void RefreshWeaponSetup();
    void UpdateAnimator();
    engine::Task TryReloadAutomatic();

    MovementBehaviour* movementBehaviour = nullptr;
    LowerWeapon* lowerWeapon = nullptr;
    WeaponBehaviour* equippedWeapon = nullptr;
    WeaponAttachmentManagerBehaviour* weaponAttachmentManager = nullptr;
    ScopeBehaviour* equippedWeaponScope = nullptr;
    MagazineBehaviour* equippedWeaponMagazine = nullptr;
    bool aiming = false, wasAiming = false, running = false, holstered = false;
    bool reloading = false, inspecting = false, throwingGrenade = false, meleeing = false;
    bool holstering = false, bolting = false;
    bool holdingButtonFire = false;
    float lastShotTime = -1000.f;
    int layerOverlay = -1, layerHolster = -1, layerActions = -1;
    float aimingAlpha = 0.f, crouchingAlpha = 0.f, runningAlpha = 0.f;
    engine::Vec2 axisLook{0.f}, axisMovement{0.f};
    engine::Vec2 inputLook{0.f}, inputMovement{0.f};
    int grenadeCount = 0;
    int shotsFired = 0;
    float triggerHeld = 0.f;
};

}  // namespace kit
