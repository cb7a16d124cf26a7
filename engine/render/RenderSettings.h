#pragma once
// The look of a map: a sky graded from the horizon up, ambient light from the sky above and
// the ground below, fog, and the full-screen colour filter the screen effects tint (opaque
// white leaves the picture as it is, opaque red keeps only red).
#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Off, Linear, Exponential };

struct RenderSettings {
    Vec3 skyColour{0.53f, 0.71f, 0.89f};            // overhead
    Vec3 horizonColour{0.72f, 0.8f, 0.88f};         // at and below the horizon: meets the fog
    Vec3 ambientColour{0.45f, 0.45f, 0.5f};         // on surfaces facing up
    Vec3 groundAmbientColour{0.25f, 0.24f, 0.23f};  // on surfaces facing down
    FogMode fogMode = FogMode::Off;
    Vec3 fogColour{0.6f, 0.7f, 0.8f};
    float fogDensity = 0.01f;  // exponential fog
    float fogStart = 30.f;     // linear fog, metres from the camera
    float fogEnd = 200.f;
    Vec4 colourFilter{1.f};  // multiplies the final picture, blended in by its alpha
};

}  // namespace engine
