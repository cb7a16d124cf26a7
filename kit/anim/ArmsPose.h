#pragma once
// Poses the first-person arms and the held weapon from what the arms animator plays: the hip
// and aimed positions (the scope's offset), the run carry, the holster drop, the reload (the
// weapon rolls, the magazine drops out and the support hand brings the next one), the inspect
// turn, the bolt and the slide. It sits on the arms' animator object and moves its "Weapon
// Pivot" child, where the hands and the inventory hang.
#include "engine/core/Component.h"
#include "kit/models/ArmsModel.h"

namespace engine {
class Animator;
}

namespace kit {

class Character;
class WeaponBehaviour;

class ArmsPose : public engine::Component {
public:
    engine::Vec3 hipPosition{0.13f, -0.15f, 0.36f};
    engine::Vec3 hipRotation{0.f, -2.f, 0.f};
    // Where the aimed weapon's sight line sits, in front of the eye.
    float aimDistance = 0.3f;
    ArmsModel arms;

    // 0..1 shares of the pose this frame, for dump and tests.
    float ReloadWeight() const { return _reload; }
    float HolsterWeight() const { return _holster; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PoseWeapon(const WeaponBehaviour& weapon, float dt);
    void PoseParts(const WeaponBehaviour& weapon);
    void PoseArms(const WeaponBehaviour& weapon);

    Character* _character = nullptr;
    engine::Animator* _animator = nullptr;
    engine::GameObject* _pivot = nullptr;
    const WeaponBehaviour* _posed = nullptr;
    engine::Vec3 _magazineRest{0.f}, _actionRest{0.f};
    engine::Vec3 _supportTarget{0.f};
    float _run = 0.f, _holster = 0.f, _reload = 0.f, _reloadTime = 0.f, _inspect = 0.f;
    float _inspectTime = 0.f;
};

}  // namespace kit
