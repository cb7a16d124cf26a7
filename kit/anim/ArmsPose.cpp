/*
 * Turns the character's state and the arms animator's progress into local transforms for the
 * weapon pivot, the weapon's moving parts and the hands. The order within LateUpdate matters:
 * PoseWeapon works out the reload time and weights, PoseParts places the magazine and action from
 * them and sets the support hand's target, and PoseArms places the hands from both. Animator
 * states are recognised by name, so the names used here have to match those in the arms
 * controller.
 */
#include "kit/anim/ArmsPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtx/compatibility.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "kit/anim/KitAnimatorControllers.h"
#include "kit/character/Character.h"
#include "kit/models/WeaponModels.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

using engine::Vec3;

namespace {

float Smooth(float edge0, float edge1, float x) {
    // An S-curve from 0 to 1, flat at both ends: for edges 0.12 and 0.25, x = 0.185 gives t = 0.5
    // and a result of 0.5. The edges must differ, as their distance is the divisor.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// In from 0 to `in`, out from `out` to 1.
float Envelope(float t, float in, float out) {
    // With 0.15 and 0.85 the weight is 0 at the start, 1 through the middle and 0 again at the
    // end, so a pose joins the hold smoothly on both sides.
    return Smooth(0.f, in, t) * (1.f - Smooth(out, 1.f, t));
}

float Approach(float current, float target, float rate, float dt) {
    // At rate 10 and 60 frames a second this closes a sixth of the gap each frame. The clamp makes
    // a frame longer than 0.1 s land on the target instead of overshooting it.
    return current + (target - current) * std::clamp(rate * dt, 0.f, 1.f);
}

bool IsReloadState(const std::string& state) {
    return state == "Reload" || state == "Reload Empty" || state == "Reload Open";
}

}  // namespace

void ArmsPose::Awake() {
    _character = GetComponentInParent<Character>(true);
    _animator = GetComponent<engine::Animator>();
    _pivot = GetGameObject().Find("Weapon Pivot");
}

void ArmsPose::LateUpdate() {
    if (!_character || !_pivot) return;
    const InventoryBehaviour* inventory = _character->GetInventory();
    const WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    const bool armed = weapon && weapon->GetModel();
    for (engine::GameObject* part :
         {arms.handLeft, arms.handRight, arms.forearmLeft, arms.forearmRight})
        if (part && part->ActiveSelf() != armed) part->SetActive(armed);
    if (!armed) return;
    // Rest positions are read only when the weapon changes. PoseParts moves these same parts, so
    // reading them every frame would take a moved position for the rest and let the offsets pile
    // up.
    if (weapon != _posed) {
        const WeaponModel& model = *weapon->GetModel();
        _posed = weapon;
        _magazineRest = model.magazine ? model.magazine->GetTransform().LocalPosition() : Vec3(0.f);
        _actionRest = model.action ? model.action->GetTransform().LocalPosition() : Vec3(0.f);
    }
    const float dt = engine::Time::DeltaTime();
    PoseWeapon(*weapon, dt);
    PoseParts(*weapon);
    PoseArms(*weapon);
}

void ArmsPose::PoseWeapon(const WeaponBehaviour& weapon, float dt) {
    const WeaponModel& model = *weapon.GetModel();
    float aim = std::clamp(_character->AimingAlpha(), 0.f, 1.f);
    // The sight line a little under the eye, so the target shows over the front sight.
    Vec3 aimPosition{0.f, -model.sightHeight - 0.008f, aimDistance};
    Vec3 aimRotation{0.f};
    if (const auto* manager = weapon.GetAttachmentManager())
        if (const ScopeBehaviour* scope = manager->GetEquippedScope()) {
            // A scope shifts the aimed position but replaces the aimed rotation, which is zero
            // without one.
            aimPosition += scope->GetOffsetAimingLocation();
            aimRotation = scope->GetOffsetAimingRotation();
        }
    _run = Approach(_run, _character->IsRunning() ? 1.f : 0.f, 10.f, dt);
    _holster = Approach(_holster, _character->IsHolstered() ? 1.f : 0.f, 9.f, dt);
    const int actions = _animator ? _animator->GetLayerIndex(kLayerActions) : -1;
    static const std::string none;
    const std::string& action = actions >= 0 ? _animator->GetCurrentStateName(actions) : none;
    const float t = actions >= 0 ? std::min(_animator->GetNormalizedTime(actions), 1.f) : 0.f;
    // Outside a reload the time rests at 1, where the magazine and hand curves in PoseParts are
    // both zero.
    _reloadTime = IsReloadState(action) ? t : 1.f;
    // While a reload plays, its weight follows the animation exactly. Once the state is left,
    // whatever weight remains decays, so a reload cut off halfway eases out instead of snapping.
    _reload = IsReloadState(action) ? Envelope(t, 0.15f, 0.85f) : Approach(_reload, 0.f, 10.f, dt);
    _inspectTime = action == "Inspect" ? t : 0.f;
    _inspect = action == "Inspect" ? Envelope(t, 0.2f, 0.8f) : Approach(_inspect, 0.f, 10.f, dt);
    // Reloading takes the weapon out of the aim: a full aim at reload weight 0.75 keeps only 0.25
    // of the aimed pose.
    aim *= 1.f - _reload;

    Vec3 position = glm::lerp(hipPosition + model.holdOffset, aimPosition, aim);
    Vec3 rotation = glm::lerp(hipRotation, aimRotation, aim);
    // From here each pose adds its own offset scaled by its weight, so several can overlap, such
    // as a holster begun during a run.
    position += Vec3(-0.05f, -0.04f, -0.04f) * _run;
    rotation += Vec3(14.f, -38.f, 22.f) * _run;
    position += Vec3(0.f, -0.38f, -0.05f) * _holster;
    rotation += Vec3(45.f, 0.f, 0.f) * _holster;
    position += Vec3(-0.04f, 0.035f, -0.02f) * _reload;
    rotation += Vec3(-10.f, 12.f, -32.f) * _reload;
    // One full sine over the inspect: at a quarter of the way the pitch offset is 5 degrees, at
    // three quarters it is -15.
    const float sway = std::sin(_inspectTime * std::numbers::pi_v<float> * 2.f);
    position += Vec3(-0.06f, 0.03f, 0.f) * _inspect;
    rotation += Vec3(-5.f + 10.f * sway, 45.f, 35.f) * _inspect;
    _pivot->GetTransform().SetLocalPosition(position);
    _pivot->GetTransform().SetLocalRotation(engine::EulerDegrees(rotation));
}

void ArmsPose::PoseParts(const WeaponBehaviour& weapon) {
    const WeaponModel& model = *weapon.GetModel();
    // The magazine slides out and away, and the new one slides up into place.
    const float out = Smooth(0.12f, 0.25f, _reloadTime) * (1.f - Smooth(0.45f, 0.68f, _reloadTime));
    // A cycled reload moves this part only 2 cm, where a magazine drops 22 cm.
    const Vec3 drop =
        weapon.HasCycledReload() ? Vec3(0.f, -0.02f, 0.f) : Vec3(-0.02f, -0.22f, -0.04f);
    if (model.magazine) model.magazine->GetTransform().SetLocalPosition(_magazineRest + drop * out);
    // The support hand follows the magazine out and back.
    const Vec3 support =
        model.supportHand ? model.supportHand->GetTransform().LocalPosition() : Vec3(0.f);
    // The hand sets off at 0.05, before the magazine moves at 0.12, and starts back at 0.68, just
    // as the magazine is seated again.
    const float reach =
        Smooth(0.05f, 0.2f, _reloadTime) * (1.f - Smooth(0.68f, 0.85f, _reloadTime));
    _supportTarget =
        glm::lerp(support, _magazineRest + drop * out + Vec3(-0.03f, -0.03f, 0.f), reach);
    if (!model.action) return;
    float back = 0.f;
    if (const engine::Animator* w = weapon.GetAnimator()) {
        // Later tests win: firing starts fully back and closes over the state, a held slide stays
        // fully back, and a playing bolt overrides both.
        if (w->IsInState("Fire")) back = 1.f - std::min(w->GetNormalizedTime(), 1.f);
        if (w->GetBool("Slide Back")) back = 1.f;
    }
    if (_animator) {
        const int overlay = _animator->GetLayerIndex(kLayerOverlay);
        if (overlay >= 0 && _animator->IsInState("Bolt", overlay))
            back = std::sin(std::min(_animator->GetNormalizedTime(overlay), 1.f) *
                            std::numbers::pi_v<float>);
    }
    const float travel = weapon.HasCycledReload() ? 0.07f : weapon.IsBoltAction() ? 0.06f : 0.035f;
    model.action->GetTransform().SetLocalPosition(_actionRest + Vec3(0.f, 0.f, -travel * back));
}

void ArmsPose::PoseArms(const WeaponBehaviour& weapon) {
    const WeaponModel& model = *weapon.GetModel();
    // A pump-action's support hand rides the pump.
    Vec3 left = _supportTarget;
    // Adds how far PoseParts has moved the action from its rest, so this must run after it.
    if (weapon.HasCycledReload() && model.action)
        left += model.action->GetTransform().LocalPosition() - _actionRest;
    arms.handRight->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    arms.handLeft->GetTransform().SetLocalPosition(left);
    arms.handLeft->GetTransform().SetLocalEulerAngles({0.f, 0.f, -70.f * (1.f - _reload)});
    // The left forearm's first point is tied to the hand's z, so it shifts along as the hand
    // reaches for the magazine.
    PlaceForearm(*arms.forearmRight, {0.26f, -0.36f, -0.2f}, {0.012f, -0.05f, -0.06f});
    PlaceForearm(*arms.forearmLeft, {-0.24f, -0.3f, left.z - 0.3f},
                 left + Vec3(-0.02f, -0.05f, -0.05f));
}

}  // namespace kit
