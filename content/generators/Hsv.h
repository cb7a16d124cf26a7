#pragma once
// Colour from hue (turns, wraps), saturation and value, all 0..1.
#include <cmath>

#include "content/generators/Canvas.h"

namespace content {

inline Rgba Hsv(float hue, float saturation, float value, float alpha = 1.f) {
    const float h = (hue - std::floor(hue)) * 6.f;
    auto channel = [&](float n) {
        const float k = std::fmod(n + h, 6.f);
        return value - value * saturation * std::fmax(0.f, std::fmin(std::fmin(k, 4.f - k), 1.f));
    };
    return Rgba(channel(5.f), channel(3.f), channel(1.f), alpha);
}

}  // namespace content
