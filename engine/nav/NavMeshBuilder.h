#pragma once
// Turns a map's static geometry into the Detour tiles of one navigation mesh with Recast.
// Tiles are built on every core at once and the call returns when all are done; the input
// is only read.
#include <vector>

#include "engine/nav/NavAgentType.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
public:
    // Changes whenever a change here would make previously built data differ.
    static constexpr int kVersion = 2;

    // The mesh for `agent`, or empty data (logged) when the input makes no mesh. Every
    // volume's area must already be registered in `areas`.
    static NavMeshData Build(const NavMeshBuildInput& input, const NavAgentType& agent,
                             const NavAreas& areas);
};

}  // namespace engine
