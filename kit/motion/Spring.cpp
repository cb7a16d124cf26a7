#include "kit/motion/Spring.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Advances x'' = -w²(x - target) - 2ζw x' by `t` seconds in closed form.
void Advance(float& x, float& v, float target, float w, float zeta, float t) {
    if (t <= 0.f || w <= 0.f) return;
    zeta = std::max(zeta, 0.f);
    const float x0 = x - target;
    const float v0 = v;
    if (zeta < 0.999f) {
        const float wd = w * std::sqrt(1.f - zeta * zeta);
        const float decay = std::exp(-zeta * w * t);
        const float c = std::cos(wd * t), s = std::sin(wd * t);
        const float b = (v0 + zeta * w * x0) / wd;
        x = target + decay * (x0 * c + b * s);
        // The derivative of decay · (x0 cos + b sin).
        v = decay * ((b * wd - zeta * w * x0) * c - (x0 * wd + zeta * w * b) * s);
    } else {
        // Critical damping for every ratio from 1 up: settles without overshoot.
        const float decay = std::exp(-w * t);
        const float b = v0 + w * x0;
        x = target + (x0 + b * t) * decay;
        v = (b - w * (x0 + b * t)) * decay;
    }
}

}  // namespace

void Spring::Step(float target, float seconds) {
    Advance(position, velocity, target, frequency, damping, seconds);
}

bool Spring::Settled(float target, float tolerance) const {
    return std::abs(position - target) < tolerance && std::abs(velocity) < tolerance;
}

void Spring3::Step(engine::Vec3 target, float seconds) {
    for (int i = 0; i < 3; ++i)
        Advance(position[i], velocity[i], target[i], frequency, damping, seconds);
}

bool Spring3::Settled(engine::Vec3 target, float tolerance) const {
    for (int i = 0; i < 3; ++i)
        if (std::abs(position[i] - target[i]) >= tolerance || std::abs(velocity[i]) >= tolerance)
            return false;
    return true;
}

}  // namespace kit
