#pragma once
// Built navigation meshes kept on disk, one file per key: a hash of the map's geometry and
// volumes, the area bits, the agent type and the builder's version. Loads check a checksum;
// a damaged file is logged and deleted so the mesh is built again. Writes are atomic. A
// read-only cache (the meshes baked with the content) is never written nor deleted from.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/nav/NavAgentType.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshCache {
public:
    enum class Access { ReadWrite, ReadOnly };

    // An empty directory keeps nothing.
    explicit NavMeshCache(std::filesystem::path directory, Access access = Access::ReadWrite)
        : directory_(std::move(directory)), access_(access) {}

    static std::uint64_t Key(const NavMeshBuildInput& input, const NavAgentType& agent,
                             const NavAreas& areas);

    bool Enabled() const { return !directory_.empty(); }
    std::filesystem::path PathOf(std::uint64_t key) const;
    // The data stored under `key`, or empty when there is none or it was damaged.
    NavMeshData Load(std::uint64_t key) const;
    // Logs and deletes the file of `key` (data that passed the checksum but would not load).
    void Discard(std::uint64_t key, const char* reason) const;
    // Failures are logged; the game goes on without the file.
    void Store(std::uint64_t key, const NavMeshData& data) const;

private:
    std::filesystem::path directory_;
    Access access_;
};

}  // namespace engine
