#pragma once
// What a view motion adds to the weapon's pose: a move in the view's space (metres) and a
// turn (Euler degrees).
#include "engine/core/Math.h"

namespace kit {

struct MotionOffset {
    engine::Vec3 position{0.f};
    engine::Vec3 rotation{0.f};
    MotionOffset& operator+=(const MotionOffset& o) {
        position += o.position;
        rotation += o.rotation;
        return *this;
    }
};

}  // namespace kit
