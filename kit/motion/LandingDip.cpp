/*
 * Kicks a spring downwards on touchdown and turns its height into a drop and a tilt.
 */
#include "kit/motion/LandingDip.h"

#include <algorithm>

namespace kit {

void LandingDip::Update(bool grounded, float verticalSpeed, float seconds) {
    if (grounded && !wasGrounded)
        height.Kick(-std::min(std::max(-lastFallSpeed, 0.f) * amount, limit));
    // Read while airborne, since the speed on the landing frame may already be reset.
    if (!grounded) lastFallSpeed = verticalSpeed;
    wasGrounded = grounded;
    height.Step(0.f, seconds);
}

MotionOffset LandingDip::Offset() const {
    return {{0.f, height.position, 0.f}, {-height.position * 150.f, 0.f, 0.f}};
}

}  // namespace kit
