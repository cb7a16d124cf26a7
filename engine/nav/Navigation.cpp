#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

Navigation::Navigation(std::vector<NavAgentType> agentTypes, std::filesystem::path cacheDirectory,
                       double cacheAfterMilliseconds)
    : agentTypes_(std::move(agentTypes)),
      cache_(std::move(cacheDirectory)),
      cacheAfterMilliseconds_(cacheAfterMilliseconds),
      slots_(agentTypes_.size()) {}

Navigation::~Navigation() {
    for (NavMeshAgent* agent : agents_) agent->navigation_ = nullptr;
}

void Navigation::Build(const NavMeshBuildInput& input) {
    DetachAgents();
    for (const NavAreaVolume& volume : input.volumes) areas_.Register(volume.area);
    for (std::size_t i = 0; i < agentTypes_.size(); ++i)
        slots_[i] = BuildSlot(input, agentTypes_[i]);
}

Navigation::Slot Navigation::BuildSlot(const NavMeshBuildInput& input,
                                       const NavAgentType& type) const {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::uint64_t key = NavMeshCache::Key(input, type, areas_);
    Slot slot;
    std::vector<unsigned char> data = cache_.Load(key);
    if (!data.empty()) slot.mesh = NavMesh::Create(data, type);
    slot.report.fromCache = slot.mesh != nullptr;
    if (!data.empty() && !slot.mesh) cache_.Discard(key, "rejected by Detour");
    if (!slot.mesh) {
        data = NavMeshBuilder::Build(input, type, areas_);
        if (!data.empty()) slot.mesh = NavMesh::Create(data, type);
    }
    slot.report.milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!slot.mesh) return slot;
    slot.report.polygons = slot.mesh->PolygonCount();
    if (!slot.report.fromCache && slot.report.milliseconds > cacheAfterMilliseconds_)
        cache_.Store(key, data);
    Log::Info("navigation: mesh for \"", type.name, "\" ",
              slot.report.fromCache ? "loaded from the cache" : "built", " in ",
              static_cast<int>(slot.report.milliseconds), " ms, ", slot.report.polygons,
              " polygons");
    return slot;
}

void Navigation::Clear() {
    DetachAgents();
    for (Slot& slot : slots_) slot = Slot{};
}

void Navigation::DetachAgents() {
    for (NavMeshAgent* agent : agents_) agent->Detach();
}

int Navigation::FindAgentType(std::string_view name) const {
    auto it = std::find_if(agentTypes_.begin(), agentTypes_.end(),
                           [name](const NavAgentType& t) { return t.name == name; });
    return it == agentTypes_.end() ? -1 : static_cast<int>(it - agentTypes_.begin());
}

NavMesh* Navigation::Mesh(int agentType) const {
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
    path.agentType = agentType;
    return path;
}

NavDebugGeometry Navigation::DebugGeometry(int agentType) const {
    const NavMesh* mesh = Mesh(agentType);
    return mesh ? mesh->DebugGeometry() : NavDebugGeometry{};
}

void Navigation::Update(float seconds) {
    for (NavMeshAgent* agent : agents_) agent->BeforeCrowdStep();
    if (seconds <= 0.f) return;
    for (Slot& slot : slots_)
        if (slot.mesh) slot.mesh->Crowd().update(seconds, nullptr);
    for (NavMeshAgent* agent : agents_) agent->AfterCrowdStep(seconds);
}

void Navigation::Add(NavMeshAgent* agent) {
    agents_.push_back(agent);
}

void Navigation::Remove(NavMeshAgent* agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

}  // namespace engine
