/*
 * Holds one mesh slot per agent type and fills it from the first source that works: the bake, the
 * cache, then a fresh build. Agents register themselves as plain pointers that are not owned here,
 * and are detached before the meshes they stand on are replaced or dropped. Each frame Update
 * prepares the agents, sorts them into near and far, steps the crowd of each mesh and lets the
 * agents take up the result. The sorting must come first, since the crowd step reads the flags it
 * sets.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// slots_ takes its size from the member agentTypes_, not from the parameter, which has been moved
// from by then. This relies on agentTypes_ being declared before slots_. The two stay the same
// length, so one index serves both.
Navigation::Navigation(std::vector<NavAgentType> agentTypes, std::filesystem::path cacheDirectory,
                       double cacheAfterMilliseconds)
    : agentTypes_(std::move(agentTypes)),
      cache_(std::move(cacheDirectory)),
      cacheAfterMilliseconds_(cacheAfterMilliseconds),
      slots_(agentTypes_.size()) {}

Navigation::~Navigation() {
    // Agents may outlive this object, so their pointers back to it are cleared.
    for (NavMeshAgent* agent : agents_) agent->navigation_ = nullptr;
}

void Navigation::SetBakeDirectory(std::filesystem::path directory) {
    bake_ = NavMeshCache(std::move(directory), NavMeshCache::Access::ReadOnly);
}

namespace {
using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

// A map whose meshes took long to build keeps them all for next time; quick builds are not
// worth the disk.
void Navigation::Build(const NavMeshBuildInput& input) {
    // Must precede the loop below: assigning a slot destroys its old mesh, which agents still
    // point to.
    DetachAgents();
    ++generation_;
    // Registered before the first key is made, because both the key and the build take areas_, and
    // all agent types should see the same full registry.
    for (const NavAreaVolume& volume : input.volumes) areas_.Register(volume.area);
    std::vector<Fresh> fresh;
    for (std::size_t i = 0; i < agentTypes_.size(); ++i)
        slots_[i] = BuildSlot(input, agentTypes_[i], fresh);
    // Loaded meshes add nothing to this sum. With the default limit of 100 ms, two builds of 60
    // and 50 ms make 110 and both are stored, though neither passes the limit alone; exactly 100
    // stores nothing.
    double milliseconds = 0.0;
    for (const Fresh& f : fresh) milliseconds += f.milliseconds;
    if (milliseconds > cacheAfterMilliseconds_)
        for (const Fresh& f : fresh) cache_.Store(f.key, f.data);
}

Navigation::Slot Navigation::BuildSlot(const NavMeshBuildInput& input, const NavAgentType& type,
                                       std::vector<Fresh>& fresh) const {
    const auto start = Clock::now();
    const std::uint64_t key = NavMeshCache::Key(input, type, areas_);
    Slot slot;
    slot.mesh = Load(bake_, key, type);
    // Set before the cache is tried, since afterwards a mesh in the slot no longer tells where it
    // came from.
    slot.report.fromBake = slot.mesh != nullptr;
    if (!slot.mesh && bake_.Enabled())
        Log::Warning("navigation: no baked mesh for \"", type.name, "\" of this map (",
                     bake_.PathOf(key).string(), " missing or stale)");
    if (!slot.mesh) slot.mesh = Load(cache_, key, type);
    slot.report.fromCache = !slot.report.fromBake && slot.mesh != nullptr;
    if (!slot.mesh) slot.mesh = BuildFresh(input, type, key, fresh);
    // Covers making the key and the failed load attempts too, so it can exceed the time that
    // decides about caching.
    slot.report.milliseconds = MillisecondsSince(start);
    if (!slot.mesh) return slot;
    slot.report.polygons = slot.mesh->PolygonCount();
    const char* how = slot.report.fromBake    ? "loaded from the bake"
                      : slot.report.fromCache ? "loaded from the cache"
                                              : "built";
    Log::Info("navigation: mesh for \"", type.name, "\" ", how, " in ",
              static_cast<int>(slot.report.milliseconds), " ms, ", slot.report.polygons,
              " polygons");
    return slot;
}

// Null means either nothing stored or data that NavMesh refused; BuildSlot then moves on to its
// next source. Refused data is discarded so that a writable cache does not offer it again.
std::unique_ptr<NavMesh> Navigation::Load(const NavMeshCache& from, std::uint64_t key,
                                          const NavAgentType& type) {
    const NavMeshData data = from.Load(key);
    if (data.Empty()) return nullptr;
    std::unique_ptr<NavMesh> mesh = NavMesh::Create(data, type);
    if (!mesh) from.Discard(key, "rejected by Detour");
    return mesh;
}

std::unique_ptr<NavMesh> Navigation::BuildFresh(const NavMeshBuildInput& input,
                                                const NavAgentType& type, std::uint64_t key,
                                                std::vector<Fresh>& fresh) const {
    const auto start = Clock::now();
    NavMeshData data = NavMeshBuilder::Build(input, type, areas_);
    if (data.Empty()) return nullptr;
    // Create comes before the push because the push moves data away. It also means that only data
    // which has loaded once is queued for the cache.
    std::unique_ptr<NavMesh> mesh = NavMesh::Create(data, type);
    if (!mesh) {
        Log::Error("navigation: the mesh built for \"", type.name, "\" does not load into Detour");
        return nullptr;
    }
    fresh.push_back({key, std::move(data), MillisecondsSince(start)});
    return mesh;
}

// Agent types, area names and registered agents stay; the slots are emptied but keep their number,
// so type indices remain valid.
void Navigation::Clear() {
    DetachAgents();
    ++generation_;
    for (Slot& slot : slots_) slot = Slot{};
}

void Navigation::DetachAgents() {
    for (NavMeshAgent* agent : agents_) agent->Detach();
}

int Navigation::FindAgentType(std::string_view name) const {
    // With duplicate names the first one wins.
    auto it = std::find_if(agentTypes_.begin(), agentTypes_.end(),
                           [name](const NavAgentType& t) { return t.name == name; });
    return it == agentTypes_.end() ? -1 : static_cast<int>(it - agentTypes_.begin());
}

NavMesh* Navigation::Mesh(int agentType) const {
    // The range test also takes the -1 of FindAgentType, so its result can be passed on unchecked.
    // The pointer is borrowed and ends with the next Build or Clear.
    if (agentType < 0 || agentType >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[agentType].mesh.get();
}

Navigation::BuildReport Navigation::Report(int agentType) const {
    return Mesh(agentType) ? slots_[agentType].report : BuildReport{};
}

std::optional<NavMeshHit> Navigation::SamplePosition(Vec3 point, float maxDistance,
                                                     NavAreaMask mask, int agentType) const {
    const NavMesh* mesh = Mesh(agentType);
    return mesh ? mesh->SamplePosition(point, maxDistance, mask) : std::nullopt;
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to, NavAreaMask mask, int agentType) const {
    const NavMesh* mesh = Mesh(agentType);
    NavPath path = mesh ? mesh->CalculatePath(from, to, mask) : NavPath{};
    // Set even when there is no mesh, so an invalid path still tells which type was asked for.
    path.agentType = agentType;
    return path;
}

NavDebugGeometry Navigation::DebugGeometry(int agentType) const {
    const NavMesh* mesh = Mesh(agentType);
    return mesh ? mesh->DebugGeometry() : NavDebugGeometry{};
}

void Navigation::Update(float seconds) {
    for (NavMeshAgent* agent : agents_) {
        agent->BeforeCrowdStep();
        agent->SetDodging(!focus_ || glm::distance(agent->written_, *focus_) <= kDodgeRadius);
    }
    // With no time passed, agents have still been prepared and sorted, but no crowd moves and
    // farSeconds_ keeps its value.
    if (seconds <= 0.f) return;
    farSeconds_ += seconds;
    // True once an earlier frame's time is still waiting. Frames of 10 and 20 ms: the first leaves
    // 10, not more than 10, so the far agents wait; the second makes 30, more than 20, and they
    // step over all 30. The reset comes after the loop because each mesh's step reads the sum.
    const bool farToo = farSeconds_ > seconds;  // every other frame
    for (Slot& slot : slots_)
        if (slot.mesh) StepCrowd(*slot.mesh, seconds, farToo);
    if (farToo) farSeconds_ = 0.f;
    // The flag tells an agent whether its crowd step took place this frame.
    for (NavMeshAgent* agent : agents_) agent->AfterCrowdStep(seconds, agent->dodging_ || farToo);
}

namespace {
void SetActive(dtCrowd& crowd, const std::vector<int>& indices, bool active) {
    for (int i : indices) crowd.getEditableAgent(i)->active = active;
}
}  // namespace

// The crowd steps only its active agents: the group that sits a step out is switched off
// for it, and seen by the other group as absent.
void Navigation::StepCrowd(NavMesh& mesh, float seconds, bool farToo) {
    near_.clear();
    far_.clear();
    for (const NavMeshAgent* agent : agents_)
        if (agent->mesh_ == &mesh && agent->crowdIndex_ >= 0)
            (agent->dodging_ ? near_ : far_).push_back(agent->crowdIndex_);
    dtCrowd& crowd = mesh.Crowd();
    // Without far agents nothing needs switching off, and the whole crowd takes one ordinary step.
    if (far_.empty()) {
        crowd.update(seconds, nullptr);
        return;
    }
    SetActive(crowd, far_, false);
    if (!near_.empty()) crowd.update(seconds, nullptr);
    // Switched on again before the early return: each call must leave all these agents active, or
    // the next one would step a crowd with some missing.
    SetActive(crowd, far_, true);
    if (!farToo) return;
    SetActive(crowd, near_, false);
    crowd.update(farSeconds_, nullptr);
    SetActive(crowd, near_, true);
}

void Navigation::Add(NavMeshAgent* agent) {
    agents_.push_back(agent);
}

// Does nothing for an agent that is not registered. Erasing shifts the later entries, so it must
// not run inside a loop over agents_.
void Navigation::Remove(NavMeshAgent* agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

}  // namespace engine
