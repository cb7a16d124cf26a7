#pragma once
// One built navigation mesh (Detour, in tiles) for one agent type, with its queries and the crowd
// that moves the agents of that type. Queries are synchronous and only read the mesh. The crowd
// has no fixed size: a full one grows to twice its size, its agents kept as they are.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavAgentType.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavDebugGeometry.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavMesh {
public:
    static constexpr int kInitialCrowdSize = 64;
    // The crowd's ways of steering round neighbours: fine near the player, coarse (fewer
    // velocities tried) farther off.
    static constexpr int kFineAvoidance = 0;
    static constexpr int kCoarseAvoidance = 1;

    // Null when the data does not load into Detour (damaged, another version, no memory).
    static std::unique_ptr<NavMesh> Create(const NavMeshData& data, const NavAgentType& agent);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavAgentType& AgentType() const { return agent_; }
    int PolygonCount() const;

    // The nearest mesh point within `maxDistance` on a polygon of one of the masked areas.
    // The last few answers are kept: a crowd chasing one human asks the same many times a
    // frame, and the mesh never changes.
    std::optional<NavMeshHit> SamplePosition(Vec3 point, float maxDistance, NavAreaMask mask) const;
    // A path whose ends lie within the agent's reach of the mesh; Partial when the end
    // cannot be reached, ending at the reachable point nearest to it.
    NavPath CalculatePath(Vec3 from, Vec3 to, NavAreaMask mask) const;
    // Length of the straight path from `from` through the polygons to `to`.
    float PathLength(Vec3 from, Vec3 to, const std::uint32_t* polygons, int count) const;
    // PathLength(...) > length, walking only as many corners as it takes to tell.
    bool PathLonger(Vec3 from, Vec3 to, const std::uint32_t* polygons, int count,
                    float length) const;
    // The polygon under or nearest to `point` within the agent's reach (0 when none).
    std::uint32_t NearestPolygon(Vec3 point, Vec3& onMesh) const;
    NavDebugGeometry DebugGeometry() const;

    dtCrowd& Crowd() const { return *crowd_; }
    // A new crowd agent's index, growing the crowd when it is full; -1 only when memory runs out.
    int AddAgent(Vec3 position, const dtCrowdAgentParams& params);
    int CrowdCapacity() const;

private:
    struct Sample {
        Vec3 point{0.f};
        float maxDistance = std::numeric_limits<float>::quiet_NaN();  // none yet: never equal
        NavAreaMask mask = 0u;
        std::optional<NavMeshHit> hit;
    };
    std::optional<NavMeshHit> Search(Vec3 point, float maxDistance, NavAreaMask mask) const;
    struct Free {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };

    explicit NavMesh(const NavAgentType& agent) : agent_(agent) {}
    bool AddTile(const std::vector<unsigned char>& tile);
    bool GrowCrowd();
    Vec3 Reach() const;
    float NearnessRank(std::uint32_t ref, Vec3 point, Vec3 nearest, bool over) const;

    NavAgentType agent_;
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtCrowd, Free> crowd_;
    mutable std::array<Sample, 8> samples_{};
    mutable std::size_t nextSample_ = 0;
};

}  // namespace engine
