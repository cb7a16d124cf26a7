#pragma once
// The one seedable generator behind every random draw of the game.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform in [min, max]: both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    // Uniform point inside the unit sphere.
    static Vec3 InsideUnitSphere();
    // Uniform point inside the unit circle.
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
