// A navigation cache file whose payload is anything, under a header and checksum that match
// (a forged file): loaded as the navigation loads it, handed to Detour if it passes, queried.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavPath.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Used for the file's path, its header and the Load call, so all three agree.
constexpr std::uint64_t kKey = 0x5eed;
std::string dir;

// 64-bit FNV-1a: each byte is xored in before the multiply, and overflow wraps modulo 2^64. Empty
// input returns the starting value.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

void WriteForged(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    // Written out as raw memory, so field order and sizes are the file layout: 4 + 4 + 8 + 8 + 8 =
    // 32 bytes, in the machine's byte order.
    struct {
        std::uint32_t magic = 0x4e41564du, format = 2;
        std::uint64_t key = kKey, size = 0, checksum = 0;
    } header;
    header.size = size;
    header.checksum = Checksum(data, size);
    // Truncating drops the tail of a longer earlier input. The stream closes when the function
    // returns, so the bytes are flushed before Load reads them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dir = fuzz::PrepareDataDirectory() + "navcache";
    std::filesystem::create_directories(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::NavMeshCache cache(dir);
    WriteForged(cache.PathOf(kKey), data, size);
    const engine::NavMeshData mesh = cache.Load(kKey);
    if (mesh.Empty()) return 0;
    const auto nav = engine::NavMesh::Create(mesh, engine::NavAgentType{});
    if (!nav) return 0;
    nav->PolygonCount();
    engine::Vec3 onMesh;
    // Query points follow the mesh's own origin: with origin (0, 0, 0) and tileSize 10, a is (1,
    // 0, 1) and b is (20, 0, 10).
    const engine::Vec3 a = mesh.origin + engine::Vec3(1.f, 0.f, 1.f);
    const engine::Vec3 b = mesh.origin + engine::Vec3(mesh.tileSize * 2.f, 0.f, mesh.tileSize);
    nav->NearestPolygon(a, onMesh);
    nav->SamplePosition(b, 10.f, engine::kAllAreas);
    nav->CalculatePath(a, b, engine::kAllAreas);
    nav->DebugGeometry();
    return 0;
}
