/*
 * Measures how far apart two colours look by carrying them from gamma-coded sRGB to linear light
 * and on to CIE Lab. Simulate applies a deficiency's matrix in linear light and returns a
 * gamma-coded colour, so its result can go straight into Lab. WorstDistance combines the two for
 * each kind of sight. Everything here is a pure function without shared state.
 */
#include "content/generators/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;

namespace {
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

Vec3 Linear(Rgba c) {
    return Vec3(ToLinear(c.r), ToLinear(c.g), ToLinear(c.b));
}

// Full-severity matrices of Machado, Oliveira and Fernandes (2009), rows applied to linear RGB.
glm::mat3 Matrix(ColourVision::Sight sight) {
    // The numbers are written row by row but glm fills matrices by column, hence the transpose.
    // Each row sums to 1 within rounding, so greys and white stay unchanged under every kind of
    // sight.
    switch (sight) {
        case ColourVision::Sight::Protanopia:
            return glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                            0.099216f, -0.003882f, -0.048116f, 1.051998f));
        case ColourVision::Sight::Deuteranopia:
            return glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                            0.047413f, -0.011820f, 0.042940f, 0.968881f));
        case ColourVision::Sight::Tritanopia:
            return glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f,
                                            0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f));
        case ColourVision::Sight::Normal:
            break;
    }
    return glm::mat3(1.f);
}

// The straight part replaces the cube root near black, where its slope would grow without limit.
// Both give about 0.207 at the threshold, so the curve has no jump.
float LabCurve(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f;
}
}  // namespace

Rgba ColourVision::Simulate(Rgba colour, Sight sight) {
    // Some matrix entries are negative and some exceed 1, so saturated colours can leave the
    // range. Pure red under Tritanopia gives a red of about 1.26 before the clamp.
    const Vec3 seen = glm::clamp(Matrix(sight) * Linear(colour), Vec3(0.f), Vec3(1.f));
    return Rgba(ToGamma(seen.r), ToGamma(seen.g), ToGamma(seen.b), colour.a);
}

Vec3 ColourVision::Lab(Rgba colour) {
    const Vec3 l = Linear(colour);
    // X and Z are divided by the white point's values, and Y for white is already 1. White
    // therefore gives three values of about 1, hence L = 100 with a and b near 0.
    const float x = (0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b) / 0.95047f;
    const float y = 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
    const float z = (0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b) / 1.08883f;
    const float fx = LabCurve(x);
    const float fy = LabCurve(y);
    const float fz = LabCurve(z);
    return Vec3(116.f * fy - 16.f, 500.f * (fx - fy), 200.f * (fy - fz));
}

float ColourVision::WorstDistance(Rgba a, Rgba b) {
    // Starts from normal sight and keeps the minimum, so a pair scores well only if it stays
    // distinct for every viewer. Two colours that are far apart normally but merge under one
    // deficiency score near zero.
    float worst = glm::distance(Lab(a), Lab(b));
    for (Sight sight : {Sight::Protanopia, Sight::Deuteranopia, Sight::Tritanopia}) {
        worst = std::min(worst, glm::distance(Lab(Simulate(a, sight)), Lab(Simulate(b, sight))));
    }
    return worst;
}

float ColourVision::Luminance(Rgba colour) {
    const Vec3 l = Linear(colour);
    return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
}

}  // namespace content
