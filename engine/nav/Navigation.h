#pragma once
// The scene's navigation: one mesh per agent type built from the loaded map, the area
// registry, position sampling and path queries, and the crowd step that moves every enabled
// NavMeshAgent. Queries answer at once on the calling (main) thread; Build returns once the
// meshes are loaded from the bake (made with the content at build time), else from the cache,
// else built (their tiles on every core). A map with a bake directory set and no bake of its
// own (missing, or stale: made from other geometry) is logged and built.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgentType.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class NavMeshAgent;

class Navigation : public SceneSystem {
public:
    static constexpr double kCacheAfterMilliseconds = 100.0;

    // The folder of the content that holds the baked meshes.
    static constexpr const char* kBakeFolder = "NavMeshes";

    struct BuildReport {
        bool fromBake = false;
        bool fromCache = false;
        double milliseconds = 0.0;  // building, or loading from the cache
        int polygons = 0;
    };

    // Agent type i is AgentTypeID i. When building a map's meshes takes longer than
    // `cacheAfterMilliseconds` in all, they are kept in `cacheDirectory` (empty: nowhere)
    // for the next build of that map.
    explicit Navigation(std::vector<NavAgentType> agentTypes = {NavAgentType{}},
                        std::filesystem::path cacheDirectory = {},
                        double cacheAfterMilliseconds = kCacheAfterMilliseconds);
    ~Navigation() override;

    // Meshes baked with the content, read before the cache and never written.
    void SetBakeDirectory(std::filesystem::path directory);

    // Replaces every mesh with one made from the map; agents are placed on it again at the
    // next Update. The volumes' new area names are registered first.
    void Build(const NavMeshBuildInput& input);
    // Drops every mesh (the map is gone).
    void Clear();

    const NavAreas& Areas() const { return areas_; }
    NavAreaMask GetAreaFromName(std::string_view name) const {
        return areas_.GetAreaFromName(name);
    }
    const std::vector<NavAgentType>& AgentTypes() const { return agentTypes_; }
    // The index of the agent type with this name, -1 when there is none.
    int FindAgentType(std::string_view name) const;
    // Null when that type has no mesh (no map built, or its build failed).
    NavMesh* Mesh(int agentType) const;
    BuildReport Report(int agentType) const;

    // Nearest mesh point within `maxDistance` on the masked areas; none without a mesh.
    std::optional<NavMeshHit> SamplePosition(Vec3 point, float maxDistance, NavAreaMask mask,
                                             int agentType = 0) const;
    NavPath CalculatePath(Vec3 from, Vec3 to, NavAreaMask mask, int agentType = 0) const;

    // Counts the builds and clears, so drawings of the meshes know when to refresh.
    int Generation() const { return generation_; }
    NavDebugGeometry DebugGeometry(int agentType = 0) const;

    const std::vector<NavMeshAgent*>& Agents() const { return agents_; }

    // Level of detail: agents farther than kDodgeRadius from the focus (where the player
    // looks from) steer round their neighbours by trying fewer velocities, the dearest part
    // of a crowd step and unseen from afar, and are stepped every other frame over both
    // frames' time: they keep their speed, moving at half the frame rate. Near and far agents
    // are stepped apart, so across the border they keep apart only by their pushes the frame
    // after. No focus (the default): all are near.
    static constexpr float kDodgeRadius = 30.f;
    void SetDetailFocus(std::optional<Vec3> focus) { focus_ = focus; }

    // Each frame after the components' Update: agents placed and synced, crowds stepped,
    // the agents' objects moved and turned.
    void Update(float seconds) override;

private:
    friend class NavMeshAgent;
    struct Slot {
        std::unique_ptr<NavMesh> mesh;
        BuildReport report;
    };

    void StepCrowd(NavMesh& mesh, float seconds, bool farToo);
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    void DetachAgents();
    // A mesh built in this Build, for the cache.
    struct Fresh {
        std::uint64_t key;
        NavMeshData data;
        double milliseconds;
    };

    Slot BuildSlot(const NavMeshBuildInput& input, const NavAgentType& type,
                   std::vector<Fresh>& fresh) const;
    static std::unique_ptr<NavMesh> Load(const NavMeshCache& from, std::uint64_t key,
                                         const NavAgentType& type);
    std::unique_ptr<NavMesh> BuildFresh(const NavMeshBuildInput& input, const NavAgentType& type,
                                        std::uint64_t key, std::vector<Fresh>& fresh) const;

    std::vector<NavAgentType> agentTypes_;
    NavAreas areas_;
    NavMeshCache bake_{{}, NavMeshCache::Access::ReadOnly};
    NavMeshCache cache_;
    double cacheAfterMilliseconds_;
    std::optional<Vec3> focus_;
    float farSeconds_ = 0.f;       // since the far agents were last stepped
    std::vector<int> near_, far_;  // crowd indices of one mesh's agents, by detail
    std::vector<Slot> slots_;
    std::vector<NavMeshAgent*> agents_;
    int generation_ = 0;
};

}  // namespace engine
