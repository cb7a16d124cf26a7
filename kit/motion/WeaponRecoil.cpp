/*
 * Turns a rising shot counter into kicks on two springs, whose positions are the offset.
 */
#include "kit/motion/WeaponRecoil.h"

#include <algorithm>

namespace kit {

void WeaponRecoil::Update(int shotsFired, float scale, float side, float seconds) {
    // A counter below the last one seen has restarted, so all its shots are new: 7 and then 2
    // gives 2.
    const int fresh = shotsFired >= lastShots ? shotsFired - lastShots : shotsFired;
    for (int i = 0; i < fresh; ++i) {
        const int inBurst = std::min(shotsFired - fresh + i, climbShots);
        const float k = scale * (1.f + climb * static_cast<float>(inBurst));
        position.Kick({0.f, 0.f, -kickBack * k});
        rotation.Kick({-kickUp * k, kickSide * side * k, kickSide * side * k * 0.5f});
    }
    lastShots = shotsFired;
    position.Step(engine::Vec3(0.f), seconds);
    rotation.Step(engine::Vec3(0.f), seconds);
}

MotionOffset WeaponRecoil::Offset() const {
    return {position.position, rotation.position};
}

}  // namespace kit
