/*
 * Each frame Update settles the trigger, movement, aim and run state in that order, fires a held
 * automatic, feeds the animator and finally sets the field of view from the eased results. Actions
 * such as reloading or inspecting raise a flag that the Can checks read, and the flag stays up
 * until the matching ended event or a weapon switch clears it. The equipped weapon, its scope, its
 * magazine and the animator layers are cached by RefreshWeaponSetup, which has to run after any
 * change of weapon.
 */
#include "kit/character/Character.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "kit/anim/KitAnimatorControllers.h"
#include "kit/character/MovementBehaviour.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/MagazineBehaviour.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

void Character::Awake() {
    movementBehaviour = GetComponent<MovementBehaviour>();
    lowerWeapon = GetComponent<LowerWeapon>();
    // The inventory has to pick its starting weapon before the refresh asks which one is equipped.
    if (inventory) inventory->Init(weaponIndexEquippedAtStart);
    RefreshWeaponSetup();
}

void Character::Start() {
    grenadeCount = grenadeTotal;
    // The weapons under the character wake after it; their attachments are chosen by now.
    RefreshWeaponSetup();
}

bool Character::IsLowered() const {
    return lowerWeapon && lowerWeapon->IsLowered();
}

bool Character::IsCrouching() const {
    return movementBehaviour && movementBehaviour->IsCrouching();
}

void Character::RefreshWeaponSetup() {
    equippedWeapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!equippedWeapon) return;
    if (characterAnimator) {
        characterAnimator->SetController(equippedWeapon->GetAnimatorController());
        // Read only after the weapon's controller is in place. Fire, reload and inspect play their
        // states on these layers.
        layerOverlay = characterAnimator->GetLayerIndex(kLayerOverlay);
        layerHolster = characterAnimator->GetLayerIndex(kLayerHolster);
        layerActions = characterAnimator->GetLayerIndex(kLayerActions);
    }
    weaponAttachmentManager = equippedWeapon->GetAttachmentManager();
    if (!weaponAttachmentManager) return;
    equippedWeaponScope = weaponAttachmentManager->GetEquippedScope();
    equippedWeaponMagazine = weaponAttachmentManager->GetEquippedMagazine();
}

// Also the gate for TryInspect, so an inspection cannot restart itself.
bool Character::CanPlayAnimationFire() const {
    return !holstered && !holstering && !meleeing && !throwingGrenade && !reloading && !bolting &&
           !inspecting && !IsLowered();
}

bool Character::CanPlayAnimationReload() const {
    if (reloading || meleeing || bolting || throwingGrenade || inspecting || !equippedWeapon)
        return false;
    // A full weapon refuses a reload unless it says it can reload when full.
    return !(equippedWeapon->IsFull() && !equippedWeapon->CanReloadWhenFull());
}

bool Character::CanAim() const {
    if (holstered || inspecting || meleeing || throwingGrenade || holstering || IsLowered())
        return false;
    // Reloading blocks aim unless the weapon can reload while aimed.
    return !(reloading && !(equippedWeapon && equippedWeapon->CanReloadAimed()));
}

bool Character::CanRun() const {
    if (inspecting || bolting || IsCrouching() || meleeing || throwingGrenade || reloading ||
        aiming)
        return false;
    // Holding fire stops a run only while there are rounds to shoot; an empty weapon does not.
    if (holdingButtonFire && equippedWeapon && equippedWeapon->HasAmmunition()) return false;
    // Running needs some forward input and no full sideways input: (0.7, 0.7) passes, while (1,
    // 0.5) and (0, -1) do not.
    if (axisMovement.y <= 0.f || std::abs(std::abs(axisMovement.x) - 1.f) < 0.01f) return false;
    return true;
}

bool Character::CanPlayAnimationHolster() const {
    return !meleeing && !throwingGrenade && !reloading && !bolting && !inspecting;
}

void Character::Update() {
    const float dt = engine::Time::DeltaTime();
    if (triggerHeld > 0.f) {
        triggerHeld -= dt;
        // An automatic fires by itself while held; a semi-automatic is pulled again each frame.
        if (triggerHeld <= 0.f)
            TryToFire(InputPhase::Canceled);
        else if (!equippedWeapon || !equippedWeapon->IsAutomatic())
            TryToFire(InputPhase::Performed);
    }
    // The order matters: CanRun reads both axisMovement and aiming, so both must hold this frame's
    // values before running is decided.
    axisMovement = inputMovement;
    aiming = HoldingButtonAim && CanAim();
    // An input length of 0.98 or more runs without the button, so (0, 1) is enough.
    running = (holdingButtonRun || glm::length(axisMovement) >= 0.98f) && CanRun();
    if (!running) {
        // Walking input is capped at length 0.6, and 0.36 is that length squared. A sideways (1,
        // 0) becomes (0.6, 0), while (0.3, 0.4) is left alone.
        axisMovement = glm::clamp(axisMovement, engine::Vec2(-1.f), engine::Vec2(1.f));
        if (glm::dot(axisMovement, axisMovement) > 0.36f)
            axisMovement = glm::normalize(axisMovement) * 0.6f;
    }
    axisLook = inputLook;
    // The scope is told only when aiming changes, by comparison with the value saved at the end of
    // the last Update.
    if (equippedWeaponScope && aiming != wasAiming) {
        if (aiming)
            equippedWeaponScope->OnAim();
        else
            equippedWeaponScope->OnAimStop();
    }
    if (holdingButtonFire && CanPlayAnimationFire() && equippedWeapon &&
        equippedWeapon->HasAmmunition() && equippedWeapon->IsAutomatic()) {
        // The rate is in shots per minute, so 600 requires more than 0.1 s between shots.
        if (engine::Time::Now() - lastShotTime > 60.f / equippedWeapon->GetRateOfFire()) Fire();
    } else {
        // Releasing the trigger, running dry or starting a blocking action ends the burst.
        shotsFired = 0;
    }
    UpdateAnimator();
    // Read after UpdateAnimator so that it holds this frame's damped value. Without a controller
    // it jumps straight between 0 and 1.
    aimingAlpha = characterAnimator && characterAnimator->Controller()
                      ? characterAnimator->GetFloat("Aiming")
                      : (aiming ? 1.f : 0.f);
    // At 60 frames a second this covers a fifth of the remaining distance per frame. The clamp
    // keeps a long frame from overshooting.
    crouchingAlpha +=
        ((IsCrouching() ? 1.f : 0.f) - crouchingAlpha) * std::clamp(12.f * dt, 0.f, 1.f);
    runningAlpha += ((running ? 1.f : 0.f) - runningAlpha) *
                    std::clamp(dt * runningInterpolationSpeed, 0.f, 1.f);
    const float aimMultiplier =
        equippedWeapon ? equippedWeapon->GetFieldOfViewMultiplierAim() : 1.f;
    // The two factors multiply: at full run without aim, 75 degrees becomes 78.75.
    if (cameraWorld)
        cameraWorld->SetFieldOfView(
            std::lerp(fieldOfView, fieldOfView * aimMultiplier, std::clamp(aimingAlpha, 0.f, 1.f)) *
            std::lerp(1.f, fieldOfViewRunningMultiplier, std::clamp(runningAlpha, 0.f, 1.f)));
    wasAiming = aiming;
}

void Character::UpdateAnimator() {
    engine::Animator* a = characterAnimator;
    if (!a || !a->Controller()) return;
    const float dt = engine::Time::DeltaTime();
    // Once the current count reaches the total, both animators drop their flag. The reloading
    // member stays set until AnimationEndedReload.
    if (a->GetBool("Reloading") && equippedWeapon &&
        equippedWeapon->GetAmmunitionTotal() - equippedWeapon->GetAmmunitionCurrent() <= 0) {
        a->SetBool("Reloading", false);
        if (engine::Animator* w = equippedWeapon->GetAnimator()) w->SetBool("Reloading", false);
    }
    a->SetFloat("Leaning Forward", std::clamp(axisMovement.y, 0.f, 1.f), 0.5f, dt);
    a->SetFloat("Movement", std::min(std::abs(axisMovement.x) + std::abs(axisMovement.y), 1.f),
                dampTimeLocomotion, dt);
    a->SetFloat("Aiming Speed Multiplier", aimingSpeedMultiplier);
    a->SetFloat("Turning", std::abs(axisLook.x), dampTimeTurning, dt);
    a->SetFloat("Horizontal", axisMovement.x, dampTimeLocomotion, dt);
    a->SetFloat("Vertical", axisMovement.y, dampTimeLocomotion, dt);
    // Update reads this damped value back as aimingAlpha, so dampTimeAiming also paces the zoom.
    a->SetFloat("Aiming", aiming ? 1.f : 0.f, dampTimeAiming, dt);
    const bool grounded = !movementBehaviour || movementBehaviour->IsGrounded();
    a->SetFloat("Play Rate Locomotion", grounded ? 1.f : 0.f, 0.2f, dt);
    if (movementBehaviour) {
        a->SetFloat("Play Rate Locomotion Forward", movementBehaviour->GetMultiplierForward(), 0.2f,
                    dt);
        a->SetFloat("Play Rate Locomotion Sideways", movementBehaviour->GetMultiplierSideways(),
                    0.2f, dt);
        a->SetFloat("Play Rate Locomotion Backwards", movementBehaviour->GetMultiplierBackwards(),
                    0.2f, dt);
    }
    a->SetBool("Aim", aiming);
    a->SetBool("Running", running);
    a->SetBool("Crouching", IsCrouching());
}

// Started and Canceled only record the button and reset the burst; Performed is the phase that can
// shoot. An automatic never fires from here, as Update fires it while the button is held.
void Character::TryToFire(InputPhase phase) {
    switch (phase) {
        case InputPhase::Canceled:
            holdingButtonFire = false;
            shotsFired = 0;
            return;
        case InputPhase::Started:
            holdingButtonFire = true;
            shotsFired = 0;
            return;
        case InputPhase::Performed:
            break;
        default:
            return;
    }
    if (!CanPlayAnimationFire() || !equippedWeapon) return;
    if (!equippedWeapon->HasAmmunition()) {
        // A dry pull also stamps the time, so a shot soon after it still waits out the interval.
        lastShotTime = engine::Time::Now();
        if (characterAnimator) characterAnimator->CrossFade("Fire Empty", 0.05f, layerOverlay);
        return;
    }
    if (equippedWeapon->IsAutomatic()) {
        shotsFired = 0;
        return;
    }
    if (engine::Time::Now() - lastShotTime > 60.f / equippedWeapon->GetRateOfFire()) Fire();
}

// Sends the press at once and leaves the release to Update. The small minimum keeps the timer
// above zero, so even a hold of 0 seconds gets its Canceled on the next Update.
void Character::HoldTrigger(float seconds) {
    TryToFire(InputPhase::Started);
    TryToFire(InputPhase::Performed);
    triggerHeld = std::max(seconds, 1e-4f);
}

// Callers must have checked that a weapon is equipped and loaded, since it is used here without a
// test.
void Character::Fire() {
    ++shotsFired;
    lastShotTime = engine::Time::Now();
    // The scope changes the spread only while aiming; otherwise the factor is 1.
    const float multiplier =
        aiming && equippedWeaponScope ? equippedWeaponScope->GetMultiplierSpread() : 1.f;
    equippedWeapon->Fire(multiplier);
    if (characterAnimator) characterAnimator->CrossFade("Fire", 0.05f, layerOverlay);
    // Ammunition is asked for after the shot, so the bolt is worked only if a round remains. While
    // bolting is set, firing, reloading, running and holstering are refused.
    if (equippedWeapon->IsBoltAction() && equippedWeapon->HasAmmunition()) {
        bolting = true;
        if (characterAnimator) characterAnimator->SetBool("Bolt Action", true);
    }
    // SwitchWeapon stops the task by this name, so a reload still waiting does not land on the
    // next weapon.
    if (!equippedWeapon->HasAmmunition() && equippedWeapon->GetAutomaticallyReloadOnEmpty())
        StartTask(TryReloadAutomatic(), "TryReloadAutomatic");
}

engine::Task Character::TryReloadAutomatic() {
    co_await engine::WaitSeconds(equippedWeapon->GetAutomaticallyReloadOnEmptyDelay());
    PlayReloadAnimation();
}

void Character::PlayReloadAnimation() {
    if (!equippedWeapon) return;
    // The state is picked before Reload is called, while HasAmmunition still describes the weapon
    // as it was. A cycled reload takes precedence over both others.
    const char* state = equippedWeapon->HasCycledReload() ? "Reload Open"
                        : equippedWeapon->HasAmmunition() ? "Reload"
                                                          : "Reload Empty";
    if (characterAnimator) {
        characterAnimator->Play(state, layerActions, 0.f);
        characterAnimator->SetBool("Reloading", true);
    }
    reloading = true;
    equippedWeapon->Reload();
}

void Character::TryReload() {
    if (CanPlayAnimationReload()) PlayReloadAnimation();
}

void Character::TryInspect() {
    if (!CanPlayAnimationFire()) return;
    inspecting = true;
    if (characterAnimator) characterAnimator->CrossFade("Inspect", 0.f, layerActions);
}

// The check ignores holstering itself, so a second call during the motion turns it back.
void Character::TryHolster() {
    if (!CanPlayAnimationHolster()) return;
    holstered = !holstered;
    holstering = true;
    if (characterAnimator) characterAnimator->SetBool("Holstered", holstered);
}

void Character::SwitchWeapon(int index) {
    if (!inventory) return;
    HoldingButtonAim = false;
    StopTask("TryReloadAutomatic");
    // An action cut short by the switch may never send its ended event, and a flag left set would
    // go on blocking the new weapon. The holstered state is kept.
    reloading = inspecting = bolting = holstering = false;
    inventory->Equip(index);
    RefreshWeaponSetup();
}

void Character::EjectCasing() {
    if (equippedWeapon) equippedWeapon->EjectCasing();
}

void Character::FillAmmunition(int amount) {
    if (equippedWeapon) equippedWeapon->FillAmmunition(amount);
}

void Character::SetActiveMagazine(int active) {
    if (equippedWeaponMagazine) equippedWeaponMagazine->GetGameObject().SetActive(active != 0);
}

// Clears the member and the animator's flag together, which lets the next shot through.
void Character::AnimationEndedBolt() {
    bolting = false;
    if (characterAnimator) characterAnimator->SetBool("Bolt Action", false);
}

void Character::SetSlideBack(int back) {
    if (equippedWeapon) equippedWeapon->SetSlideBack(back);
}

}  // namespace kit
