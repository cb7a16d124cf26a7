#pragma once
// A computed path: the corners to walk through and whether it reaches its end.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavPathStatus {
    Complete,  // ends at the requested point
    Partial,   // ends at the reachable point nearest to it
    Invalid,   // no path: an end off the mesh, or no mesh
};

// The status by its enumerator's name: "Complete", "Partial" or "Invalid".
constexpr const char* NavPathStatusName(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete:
            return "Complete";
        case NavPathStatus::Partial:
            return "Partial";
        case NavPathStatus::Invalid:
            break;
    }
    return "Invalid";
}

struct NavPath {
    std::vector<Vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    // The mesh polygons crossed, start first, so an agent can take the path as it is.
    std::vector<std::uint32_t> polygons;
    int agentType = 0;

    void Clear() { *this = NavPath{}; }
};

}  // namespace engine
