#pragma once
// Turns a map's static geometry into the Detour data of one navigation mesh with Recast.
// Runs on the calling thread; the input is only read.
#include <vector>

#include "engine/nav/NavAgentType.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

class NavMeshBuilder {
public:
    // Changes whenever a change here would make previously built data differ.
    static constexpr int kVersion = 1;

    // The mesh data for `agent`, or empty (logged) when the input makes no mesh. Every
    // volume's area must already be registered in `areas`.
    static std::vector<unsigned char> Build(const NavMeshBuildInput& input,
                                            const NavAgentType& agent, const NavAreas& areas);
};

}  // namespace engine
