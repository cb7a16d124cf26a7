#pragma once
// On the object that carries the first-person arms: each late frame it sums the sway, bob,
// landing dip and recoil of the character it belongs to into that object's local pose.
#include "engine/core/Component.h"
#include "kit/motion/LandingDip.h"
#include "kit/motion/WeaponBob.h"
#include "kit/motion/WeaponRecoil.h"
#include "kit/motion/WeaponSway.h"

namespace kit {

class CharacterBehaviour;
class MovementBehaviour;

class ViewMotions : public engine::Component {
public:
    WeaponSway sway;
    WeaponBob bob;
    LandingDip landing;
    WeaponRecoil recoil;

    MotionOffset Total() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    CharacterBehaviour* _character = nullptr;
    MovementBehaviour* _movement = nullptr;
    engine::Vec3 _restPosition{0.f};
};

}  // namespace kit
