#pragma once
// The part of the screen where the sky is above the horizon. Below it the sky is the horizon's
// colour, which a clear gives for next to nothing; only the part above pays for the sky's
// gradient and sun glow, pixel by pixel.
#include <vector>

#include "engine/core/Math.h"

namespace engine::SkyArea {

// The screen's corners (normalised device coordinates, -1 to 1) cut down to where the view's
// rays rise, as a convex polygon in order round it; empty when the view sees no sky.
std::vector<Vec2> AboveHorizon(const Mat4& inverseViewProjection, Vec3 camera);

}  // namespace engine::SkyArea
