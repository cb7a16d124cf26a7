/*
 * Draws numbers and points from one shared Mersenne Twister, so a draw shifts the ones after it,
 * and a seed repeats its results just for the same order of calls.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // Divide by the generator's maximum so that 1 itself can be drawn.
    return static_cast<float>(static_cast<double>(Generator()()) / std::mt19937::max());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(Generator());
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        // Points outside the sphere are redrawn, which keeps the spread even; the number of draws
        // varies.
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
