/*
 * Turns the look rate into a target that two springs chase.
 */
#include "kit/motion/WeaponSway.h"

#include <glm/common.hpp>

namespace kit {

void WeaponSway::Update(engine::Vec2 lookRate, float seconds) {
    // At 0.02, a look of 400 degrees per second asks for 8 and is held to 6.
    const engine::Vec2 swing =
        glm::clamp(lookRate * amount, engine::Vec2(-limit), engine::Vec2(limit));
    rotation.Step({swing.y, -swing.x, swing.x * 0.8f}, seconds);
    position.Step({-swing.x * 0.0025f, -swing.y * 0.0025f, 0.f}, seconds);
}

MotionOffset WeaponSway::Offset() const {
    return {position.position, rotation.position};
}

}  // namespace kit
