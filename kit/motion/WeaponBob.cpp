/*
 * Turns walking speed into a side-to-side and up-and-down swing; Update advances the phase, Offset
 * reads it.
 */
#include "kit/motion/WeaponBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

void WeaponBob::Update(float horizontalSpeed, bool grounded, float seconds) {
    const float speed = grounded ? horizontalSpeed : 0.f;
    // Wrapped at two pi, so it keeps its precision over a long walk.
    phase = std::fmod(phase + speed * stepsPerMetre * std::numbers::pi_v<float> * seconds,
                      2.f * std::numbers::pi_v<float>);
    strength.Step(std::clamp(speed / walkingSpeed, 0.f, 1.6f), seconds);
}

MotionOffset WeaponBob::Offset() const {
    const float s = strength.position;
    const float x = std::sin(phase) * size.x * s;
    // The absolute value repeats every pi, so there are two dips per full sideways swing.
    const float y = -std::abs(std::cos(phase)) * size.y * s;
    return {{x, y, 0.f}, {y * 60.f, 0.f, x * 90.f}};
}

}  // namespace kit
