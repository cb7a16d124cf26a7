#pragma once
// Landing after a fall dips the weapon by how fast the fall was, and it springs back up.
#include "kit/motion/MotionOffset.h"
#include "kit/motion/Spring.h"

namespace kit {

struct LandingDip {
    // Dip speed per metre per second of falling, and the most.
    float amount = 0.03f;
    float limit = 0.4f;
    Spring height{11.f, 0.5f};
    bool wasGrounded = true;
    float lastFallSpeed = 0.f;

    // `verticalSpeed`: metres per second, negative while falling.
    void Update(bool grounded, float verticalSpeed, float seconds);
    MotionOffset Offset() const;
};

}  // namespace kit
