#pragma once
// The weapon bobs with the steps: a figure of eight whose speed follows the walking speed and
// whose size grows with it, fading out when standing or in the air.
#include "kit/motion/MotionOffset.h"
#include "kit/motion/Spring.h"

namespace kit {

struct WeaponBob {
    // Steps per metre walked, and the swing at walking speed.
    float stepsPerMetre = 0.55f;
    engine::Vec2 size{0.012f, 0.009f};
    float walkingSpeed = 4.f;
    Spring strength{9.f, 1.f};
    float phase = 0.f;

    void Update(float horizontalSpeed, bool grounded, float seconds);
    MotionOffset Offset() const;
};

}  // namespace kit
