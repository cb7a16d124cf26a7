#pragma once
// The body a navigation mesh is built for: agents of one type share one mesh.
#include <string>

namespace engine {

struct NavAgentType {
    std::string name = "Humanoid";
    float radius = 0.5f;        // metres kept clear of walls
    float height = 2.f;         // clearance needed under ceilings
    float climb = 0.75f;        // highest step walked up
    float slopeDegrees = 45.f;  // steepest walkable slope
};

}  // namespace engine
