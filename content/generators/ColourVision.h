#pragma once
// How far apart two colours look, for normal sight and the three common colour-vision deficiencies.
#include "content/generators/Canvas.h"

namespace content {

class ColourVision {
public:
    enum class Sight { Normal, Protanopia, Deuteranopia, Tritanopia };

    // The colour as a viewer with `sight` sees it (full-severity simulation in linear RGB).
    static Rgba Simulate(Rgba colour, Sight sight);
    // CIE L*a*b* (D65) of an sRGB colour; alpha ignored.
    static engine::Vec3 Lab(Rgba colour);
    // Smallest CIE76 ΔE between the two colours over all four kinds of sight.
    static float WorstDistance(Rgba a, Rgba b);
    // WCAG relative luminance, 0 (black) to 1 (white).
    static float Luminance(Rgba colour);
};

}  // namespace content
