#pragma once
// Poses a low-poly character from its Animator, each LateUpdate: a walk cycle paced by the
// speed parameter, a fly pose while airborne (fly bool or jump state), arms held up as much as
// the weapon layer weighs and raised to aim in its aim and fire states, and a recoil kick at
// the start of the fire state. Limbs are child objects named "Hips", "Spine", "Head", "ArmL",
// "ArmR", "LegL", "LegR" that hang along -Y at rest; missing ones are skipped. While the
// animator is disabled (a ragdoll) the limbs are left alone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class ProceduralHumanoid : public Component {
public:
    // The animator names this character's template uses; an empty name is not read.
    struct Names {
        std::string speed = "Move";
        std::string fly = "Fly";
        std::string jumpState = "Jump";
        std::string weaponLayer = "Weapon";
        std::string aimState = "Aim";
        std::string fireState = "Fire";
    };

    ProceduralHumanoid() = default;
    explicit ProceduralHumanoid(Names names) : names_(std::move(names)) {}
    ProceduralHumanoid(const ProceduralHumanoid& other);

    // Walk cycle position, in cycles, 0..1.
    float Phase() const { return phase_; }
    // How far the fly pose has blended in, 0..1.
    float FlyBlend() const { return fly_; }

protected:
    // Finds the animator and the limbs, and keeps their rest poses.
    void Awake() override;
    // Each frame after the animator's Update: poses the limbs from its values and states.
    void LateUpdate() override;

private:
    struct Limb {
        Ref<GameObject> object;
        Quat restRotation{1.f, 0.f, 0.f, 0.f};
        Vec3 restPosition{0.f};
    };
    enum LimbIndex { Hips, Spine, Head, ArmL, ArmR, LegL, LegR, LimbCount };
    struct Pose {
        float legSwing = 0.f;  // degrees, forward positive on the left leg
        float armSwing = 0.f;
        float armPitch = 0.f;   // both arms raised forward
        float armSpread = 0.f;  // both arms out sideways
        float legTrail = 0.f;   // both legs back
        float lean = 0.f;       // spine forward
        float bob = 0.f;        // hips up
    };

    float AimShare(int layer) const;
    Pose Compute(float seconds);
    void Apply(const Pose& pose);
    void Turn(LimbIndex limb, float pitch, float roll = 0.f);

    Names names_;
    Ref<Animator> animator_;
    std::vector<Limb> limbs_;
    float phase_ = 0.f;
    float fly_ = 0.f;
};

}  // namespace engine
