#pragma once
// The weapon lags behind the look: turning right swings it left and rolls it, and it springs
// back when the look stops.
#include "kit/motion/MotionOffset.h"
#include "kit/motion/Spring.h"

namespace kit {

struct WeaponSway {
    // Degrees of swing per degree per second of look, and the most it swings.
    float amount = 0.02f;
    float limit = 6.f;
    Spring3 rotation{10.f, 0.55f};
    Spring3 position{10.f, 0.7f};

    // `lookRate`: degrees per second, x to the right, y up.
    void Update(engine::Vec2 lookRate, float seconds);
    MotionOffset Offset() const;
};

}  // namespace kit
