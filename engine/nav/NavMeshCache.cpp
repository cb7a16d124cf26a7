/*
 * Keeps built navigation meshes in files named after a hash of everything they are built from, so
 * changed input leads to another file instead of a stale one. Store writes a header and the
 * serialized mesh to a temporary file and renames it. Load reads a file whole, and Payload tests
 * header, size, checksum, tile list and mesh in turn; a file that fails goes to Discard. A
 * disabled cache, a missing file and a damaged one all give empty data. Serialize and Deserialize
 * must keep the same field order.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCheck.h"

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x4e41564du;  // "NAVM"
// Must change with the layout of Header or Serialize, so that files in the old layout are refused.
constexpr std::uint32_t kFormat = 2;

// Written and read as raw bytes: two fields of 4 bytes and three of 8 make 32, without padding.
struct Header {
    std::uint32_t magic;
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

// FNV-1a, 64 bits: stable across runs and machines, unlike std::hash.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    // Hashes the bytes in memory, so T must have no padding and no pointers, or equal values could
    // give different keys.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length goes first, so that "ab", "c" and "a", "bc" do not hash alike.
    void Text(std::string_view s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t Result() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Hasher h;
    h.Bytes(data, size);
    return h.Result();
}

// Raw bytes in the machine's own order; T must be trivially copyable, as Reader::Get copies them
// straight back.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// Reads fixed-size values off the front of a byte range, failing past its end.
class Reader {
public:
    Reader(const unsigned char* begin, const unsigned char* end) : at_(begin), end_(end) {}
    template <class T>
    bool Get(T& value) {
        // Compares with what is left rather than moving the pointer first, so a huge size cannot
        // run past the end.
        if (static_cast<std::size_t>(end_ - at_) < sizeof value) return false;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool Bytes(std::size_t size, std::vector<unsigned char>& out) {
        // Tested before the copy, so a wrong length never leads to an allocation.
        if (static_cast<std::size_t>(end_ - at_) < size) return false;
        out.assign(at_, at_ + size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    const unsigned char* at_;
    const unsigned char* end_;
};

std::vector<unsigned char> Serialize(const NavMeshData& data) {
    std::vector<unsigned char> out;
    Put(out, data.origin);
    Put(out, data.tileSize);
    Put(out, data.maxTiles);
    Put(out, data.maxPolygonsPerTile);
    Put(out, static_cast<std::uint32_t>(data.tiles.size()));
    for (const auto& tile : data.tiles) {
        Put(out, static_cast<std::uint32_t>(tile.size()));
        out.insert(out.end(), tile.begin(), tile.end());
    }
    return out;
}

bool Deserialize(Reader in, NavMeshData& data) {
    std::uint32_t count = 0;
    if (!in.Get(data.origin) || !in.Get(data.tileSize) || !in.Get(data.maxTiles) ||
        !in.Get(data.maxPolygonsPerTile) || !in.Get(count))
        return false;
    // The cap keeps a damaged count from asking for a huge allocation. A count above 65536 then
    // fails the comparison at the end.
    data.tiles.resize(std::min<std::uint32_t>(count, 1u << 16));
    for (auto& tile : data.tiles) {
        std::uint32_t size = 0;
        if (!in.Get(size) || !in.Bytes(size, tile)) return false;
    }
    // Bytes left over are an error too.
    return data.tiles.size() == count && in.AtEnd();
}

// Empty unless the whole file is there with a matching header and checksum.
NavMeshData Payload(const std::vector<char>& file, std::uint64_t key, const char*& problem) {
    // The order of the tests matters: the checksum reads as many bytes as the header states, so
    // the size is compared with the file first. The problem stays null on success.
    Header header{};
    if (file.size() < sizeof header) {
        problem = "shorter than its header";
        return {};
    }
    std::memcpy(&header, file.data(), sizeof header);
    const auto* begin = reinterpret_cast<const unsigned char*>(file.data()) + sizeof header;
    NavMeshData data;
    if (header.magic != kMagic || header.format != kFormat || header.key != key)
        problem = "not a navigation mesh of this version";
    else if (header.size != file.size() - sizeof header)
        problem = "truncated";
    else if (Checksum(begin, header.size) != header.checksum)
        problem = "checksum mismatch";
    else if (!Deserialize(Reader(begin, begin + header.size), data) || data.Empty())
        problem = "malformed tile list";
    else
        problem = NavMeshProblem(data);
    return problem ? NavMeshData{} : data;
}

}  // namespace

// The agent's name is left out, so types with equal measurements share a file. Anything new that
// affects the built mesh must be hashed here as well.
std::uint64_t NavMeshCache::Key(const NavMeshBuildInput& input, const NavAgentType& agent,
                                const NavAreas& areas) {
    Hasher h;
    h.Value(NavMeshBuilder::kVersion);
    h.Value(agent.radius);
    h.Value(agent.height);
    h.Value(agent.climb);
    h.Value(agent.slopeDegrees);
    h.Value(input.vertices.size());
    h.Bytes(input.vertices.data(), input.vertices.size() * sizeof(Vec3));
    h.Value(input.indices.size());
    h.Bytes(input.indices.data(), input.indices.size() * sizeof(int));
    for (const NavAreaVolume& v : input.volumes) {
        h.Value(v.center);
        h.Value(v.size);
        h.Value(v.rotation);
        h.Text(v.area);
        // The same name may stand for another bit in another set of areas, and that bit ends up in
        // the polygon flags.
        h.Value(areas.GetAreaFromName(v.area));
    }
    return h.Result();
}

std::filesystem::path NavMeshCache::PathOf(std::uint64_t key) const {
    char name[32];
    // 16 digits, 8 characters of extension and the terminator: 25 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return directory_ / name;
}

NavMeshData NavMeshCache::Load(std::uint64_t key) const {
    if (!Enabled()) return {};
    const std::filesystem::path path = PathOf(key);
    std::ifstream in(path, std::ios::binary);
    // No file is an ordinary miss and is not logged.
    if (!in) return {};
    std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Discard may delete the file, which Windows refuses while it is open.
    in.close();
    const char* problem = nullptr;
    NavMeshData data = Payload(file, key, problem);
    if (problem) Discard(key, problem);
    return data;
}

void NavMeshCache::Discard(std::uint64_t key, const char* reason) const {
    const std::filesystem::path path = PathOf(key);
    // Read-only files stay in place, so the error is logged again at each load.
    if (access_ == Access::ReadOnly) {
        Log::Error("navigation: baked mesh ", path.string(), " is damaged (", reason,
                   "); building the mesh instead");
        return;
    }
    Log::Error("navigation: cache file ", path.string(), " is damaged (", reason,
               "); deleting it and building the mesh again");
    std::error_code error;
    // The error code keeps a failed removal from throwing; a later Store replaces the file anyway.
    std::filesystem::remove(path, error);
}

void NavMeshCache::Store(std::uint64_t key, const NavMeshData& mesh) const {
    if (!Enabled() || access_ == Access::ReadOnly || mesh.Empty()) return;
    const std::vector<unsigned char> data = Serialize(mesh);
    const std::filesystem::path path = PathOf(key);
    // In the same directory, so the rename stays on one file system and no half-written file
    // appears under the final name.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code error;
    // A failure here is not tested, since opening the file below then fails and is logged.
    std::filesystem::create_directories(directory_, error);
    const Header header{kMagic, kFormat, key, data.size(), Checksum(data.data(), data.size())};
    {
        // The block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Flushed before the test, so that errors in buffered writes show up in it.
        out.flush();
        if (!out) {
            Log::Error("navigation: cannot write cache file ", temporary.string());
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        Log::Error("navigation: cannot write cache file ", path.string(), ": ", error.message());
}

}  // namespace engine
