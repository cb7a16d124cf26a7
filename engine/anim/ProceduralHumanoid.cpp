/*
 * Turns animator values into limb transforms in two steps: Compute reads parameters, state weights
 * and the weapon layer's weight into a Pose, and Apply writes that pose onto the limbs. Awake has
 * to run first, since it finds the animator and fills limbs_ with the rest poses that each written
 * pose starts from. Only phase_ and fly_ carry over from one frame to the next.
 */
#include "engine/anim/ProceduralHumanoid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Same order as LimbIndex, because limbs_ is filled from this list and indexed by that enum.
constexpr const char* kLimbNames[] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"};
constexpr float kStrideDegrees = 35.f;    // leg swing at full speed
constexpr float kCyclesPerSecond = 1.6f;  // at speed 1
constexpr float kArmSwingShare = 0.6f;
constexpr float kLeanDegrees = 8.f;
constexpr float kBobHeight = 0.05f;
constexpr float kFlyBlendPerSecond = 4.f;
constexpr float kFlySpreadDegrees = 60.f;
constexpr float kFlyTrailDegrees = 20.f;
constexpr float kHoldDegrees = 45.f;  // weapon held low
constexpr float kAimDegrees = 90.f;   // arms straight forward
constexpr float kRecoilDegrees = 15.f;

}  // namespace

// Copies only the names: the animator and limbs found by Awake belong to the other object, so the
// copy has to look up its own.
ProceduralHumanoid::ProceduralHumanoid(const ProceduralHumanoid& other)
    : Component(other), names_(other.names_) {}

void ProceduralHumanoid::Awake() {
    animator_ = GetComponent<Animator>();
    if (!animator_) {
        Log::Error("procedural humanoid on ", GetGameObject().Path(),
                   ": no Animator on the object");
        return;
    }
    for (const char* name : kLimbNames) {
        GameObject* limb = animator_->GetBone(name);
        Transform* t = limb ? &limb->GetTransform() : nullptr;
        // A missing limb still takes a slot, which keeps the later indices in step with LimbIndex.
        limbs_.push_back(t ? Limb{limb, t->LocalRotation(), t->LocalPosition()} : Limb{});
    }
}

float ProceduralHumanoid::AimShare(int layer) const {
    const float aim =
        names_.aimState.empty() ? 0.f : animator_->GetStateWeight(names_.aimState, layer);
    const float fire =
        names_.fireState.empty() ? 0.f : animator_->GetStateWeight(names_.fireState, layer);
    // While one state fades into the other their shares can add up past 1; the cap keeps the Lerp
    // in Compute from going beyond kAimDegrees.
    return std::min(aim + fire, 1.f);
}

ProceduralHumanoid::Pose ProceduralHumanoid::Compute(float seconds) {
    Animator& a = *animator_;
    const float speed = names_.speed.empty() ? 0.f : std::max(a.GetFloat(names_.speed), 0.f);
    const bool airborne = (!names_.fly.empty() && a.GetBool(names_.fly)) ||
                          (!names_.jumpState.empty() && a.IsInState(names_.jumpState, 0));
    // At 4 per second the fly pose blends fully in or out in 0.25 seconds.
    fly_ = MoveTowards(fly_, airborne ? 1.f : 0.f, kFlyBlendPerSecond * seconds);
    // Speed raises the pace without a cap, while the stride stops growing at 1: speed 2 gives 3.2
    // cycles per second with the same 35 degree swing.
    phase_ = std::fmod(phase_ + speed * kCyclesPerSecond * seconds, 1.f);

    Pose pose;
    const float ground = 1.f - fly_;
    const float stride = std::min(speed, 1.f) * ground;
    const float wave = std::sin(2.f * std::numbers::pi_v<float> * phase_);
    pose.legSwing = kStrideDegrees * stride * wave;
    pose.lean = kLeanDegrees * stride;
    // The absolute value lifts the hips twice per cycle, once for each leg's forward swing.
    pose.bob = kBobHeight * stride * std::abs(wave);
    pose.legTrail = kFlyTrailDegrees * fly_;
    pose.armSpread = kFlySpreadDegrees * fly_;

    const int layer = names_.weaponLayer.empty() ? -1 : a.GetLayerIndex(names_.weaponLayer);
    if (layer < 0) {
        pose.armSwing = kArmSwingShare * pose.legSwing;
        return pose;
    }
    const float hold = a.GetLayerWeight(layer);
    const float aim = AimShare(layer);
    const float fire = names_.fireState.empty() ? 0.f : a.GetStateWeight(names_.fireState, layer);
    // Falls from 1 to 0 over the fire state; the clamp holds it at 0 once the normalized time
    // passes 1.
    const float kick = a.IsInState(names_.fireState, layer)
                           ? std::clamp(1.f - a.GetNormalizedTime(layer), 0.f, 1.f)
                           : 0.f;
    pose.armSwing = kArmSwingShare * pose.legSwing * (1.f - hold);
    // With full hold, aim and fire and a kick of 0.5 this is 90 + 7.5 = 97.5 degrees.
    pose.armPitch = hold * (Lerp(kHoldDegrees, kAimDegrees, aim) + kRecoilDegrees * fire * kick);
    pose.armSpread *= 1.f - hold;
    return pose;
}

void ProceduralHumanoid::Turn(LimbIndex limb, float pitch, float roll) {
    Limb& l = limbs_[limb];
    // Each turn starts from the rest rotation, not the current one, so turns do not add up over
    // frames.
    if (l.object)
        l.object->GetTransform().SetLocalRotation(l.restRotation *
                                                  EulerDegrees({pitch, 0.f, roll}));
}

void ProceduralHumanoid::Apply(const Pose& pose) {
    // Negative pitch swings a hanging limb forward, positive roll swings it to the right.
    Turn(LegL, -pose.legSwing + pose.legTrail);
    Turn(LegR, pose.legSwing + pose.legTrail);
    // Each arm swings against the leg on its own side.
    Turn(ArmL, pose.armSwing - pose.armPitch, -pose.armSpread);
    Turn(ArmR, -pose.armSwing - pose.armPitch, pose.armSpread);
    Turn(Spine, pose.lean);
    Turn(Head, -pose.lean);
    if (Limb& hips = limbs_[Hips]; hips.object)
        hips.object->GetTransform().SetLocalPosition(hips.restPosition + Vec3(0.f, pose.bob, 0.f));
}

void ProceduralHumanoid::LateUpdate() {
    // Returning before Compute also freezes phase_ and fly_, so the cycle resumes where it
    // stopped.
    if (!animator_ || !animator_->IsActiveAndEnabled()) return;
    Apply(Compute(Time::DeltaTime()));
}

}  // namespace engine
