/*
 * Tests that built navigation meshes are stored on disk, found again for the same map and
 * settings, and rejected when stale or damaged. Each build runs in a new NavWorld over a shared
 * directory, so a mesh can pass from one build to the next only through its file. The report of a
 * build tells whether the mesh came from the cache, from a bake or from a real build. The damage
 * tests edit the file between two builds and read the log to see why it was refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include <recastnavigation/DetourNavMesh.h>

#include "tests/engine/nav/NavWorld.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// Every build is cached (no time threshold) in a fresh directory.
class NavCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the path is set here; the folder itself first appears when a build writes to it.
        directory = folder.Path() / "navcache";
        input = Floor();
        AddWall(input, 6.f);
    }

    // The world is destroyed on return, so no mesh stays in memory for the next call, and the
    // report is returned by value because its source dies with the world.
    Navigation::BuildReport Build(const NavMeshBuildInput& map, NavAgentType type = {}) {
        NavWorld world({type}, directory, 0.0);
        world.navigation.Build(map);
        EXPECT_NE(world.navigation.Mesh(0), nullptr);
        return world.navigation.Report(0);
    }
    // Iterating a directory that does not exist throws, so this is called only after a build has
    // been cached.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            out.push_back(entry.path());
        return out;
    }

    // Its own folder: another checkout may run these tests at the same time.
    TempFolder folder;
    std::filesystem::path directory;
    NavMeshBuildInput input;
};

TEST_F(NavCacheTest, ASecondBuildOfTheSameMapLoadsTheMeshFromDisk) {
    Navigation::BuildReport first = Build(input);
    EXPECT_FALSE(first.fromCache);
    // One map with one agent type makes one file; the later tests rely on this when they take the
    // first entry.
    ASSERT_EQ(Files().size(), 1u);
    Navigation::BuildReport second = Build(input);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.polygons, first.polygons);
}

TEST_F(NavCacheTest, ALoadedMeshAnswersLikeTheBuiltOne) {
    Build(input);
    NavWorld world({NavAgentType{}}, directory, 0.0);
    world.navigation.Build(input);
    ASSERT_TRUE(world.navigation.Report(0).fromCache);
    // The route has to go round the wall, so a complete path shows that the loaded mesh is
    // connected and not just present.
    NavPath path = world.navigation.CalculatePath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, kAllAreas);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
}

// A case may alter the geometry, the agent type or both; whatever it leaves alone stays as in the
// cached build.
struct ChangeCase {
    const char* what;
    std::function<void(NavMeshBuildInput&, NavAgentType&)> change;
};

TEST_F(NavCacheTest, ChangedGeometryOrSettingsBuildTheMeshAgain) {
    const ChangeCase cases[] = {
        {"a moved vertex", [](NavMeshBuildInput& m, NavAgentType&) { m.vertices[0].x -= 1.f; }},
        {"one more box",
         [](NavMeshBuildInput& m, NavAgentType&) {
             m.AddBox({5.f, 0.5f, 5.f}, Vec3{1.f});
         }},
        {"a new area volume",
         [](NavMeshBuildInput& m, NavAgentType&) {
             m.volumes.push_back({Vec3{0.f}, Vec3{2.f}, Quat{1.f, 0.f, 0.f, 0.f}, "Loot"});
         }},
        {"a wider agent", [](NavMeshBuildInput&, NavAgentType& t) { t.radius = 0.8f; }},
        {"a lower climb", [](NavMeshBuildInput&, NavAgentType& t) { t.climb = 0.2f; }},
        {"a steeper slope", [](NavMeshBuildInput&, NavAgentType& t) { t.slopeDegrees = 60.f; }},
    };
    // Stores the unchanged map first, so a miss below is due to the change and not to an empty
    // cache.
    Build(input);
    for (const ChangeCase& c : cases) {
        // Both start afresh in every round, so each change is tested alone and they do not add up.
        NavMeshBuildInput changed = input;
        NavAgentType type;
        c.change(changed, type);
        EXPECT_FALSE(Build(changed, type).fromCache) << c.what;
        // The same change must hit the second time, which shows that it leads to a stable key and
        // was stored in its turn.
        EXPECT_TRUE(Build(changed, type).fromCache) << c.what;
    }
}

struct DamageCase {
    const char* what;
    std::function<void(std::string&)> damage;
};

TEST_F(NavCacheTest, ADamagedCacheFileIsLoggedDeletedAndBuiltAgain) {
    // The XOR with a nonzero value always alters the byte, so that case cannot leave the file as
    // it was by chance.
    const DamageCase cases[] = {
        {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a flipped byte", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x5a; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"another file's header", [](std::string& bytes) { bytes.replace(0, 4, "JUNK"); }},
    };
    for (const DamageCase& c : cases) {
        // Makes sure a good file exists before it is damaged; after the first round this merely
        // loads the one rebuilt before.
        Build(input);
        const std::filesystem::path file = Files().at(0);
        std::string bytes;
        {
            // The inner scope closes the reader before the same file is written again.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(bytes);
        // The temporary stream is closed at the end of this statement, so the damaged bytes are on
        // disk before the next build opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Build(input).fromCache) << c.what;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(file.string()), std::string::npos) << c.what;
        EXPECT_TRUE(Build(input).fromCache) << c.what << ": the rebuilt mesh is cached again";
    }
}

// Writes a 32-bit value into the cache file's payload and forges the checksum to match, as a
// tampered file would: the header checks pass and the tile checks must catch it.
void Forge(std::string& file, std::size_t offset, std::int32_t value) {
    // The file starts with a 32-byte header whose last 8 bytes hold the checksum; the payload
    // follows, and offsets passed in count from there.
    constexpr std::size_t kHeader = 32, kChecksumAt = 24;
    std::memcpy(&file[kHeader + offset], &value, sizeof value);
    // This is 64-bit FNV-1a over the payload alone, and it has to match the hash used by the
    // cache, or the file would be refused for its checksum before the tile checks see it.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The cast to unsigned char matters: a negative char would be sign-extended and flip the upper
    // bits of the hash.
    for (std::size_t i = kHeader; i < file.size(); ++i)
        h = (h ^ static_cast<unsigned char>(file[i])) * 0x100000001b3ull;
    std::memcpy(&file[kChecksumAt], &h, sizeof h);
}

// Takes payload offsets like Forge does, and copies the bytes because the string gives no promise
// of alignment. Four bytes must remain at the offset.
std::int32_t ReadAt(const std::string& file, std::size_t offset) {
    std::int32_t value;
    std::memcpy(&value, &file[32 + offset], sizeof value);
    return value;
}

// The problem text is also the reason expected in the log, so it has to match the wording there.
struct ForgeCase {
    const char* problem;
    std::function<void(std::string&)> forge;
};

TEST_F(NavCacheTest, AForgedTileIsRefusedBeforeDetourReadsIt) {
    // Payload: origin, tile size, max tiles, max polygons, tile count; then per tile its size
    // and Detour's tile, which starts with its header.
    constexpr std::size_t kMaxTiles = 16, kTile = 32;
    // In Detour's header six 4-byte fields come before the polygon count, which therefore lies at
    // 24, followed by the vertex count and the link count.
    constexpr std::size_t kPolyCount = kTile + 24, kVertCount = kTile + 28, kLinks = kTile + 32;
    const ForgeCase cases[] = {
        {"a grid with counts out of range", [](std::string& f) { Forge(f, kMaxTiles, 0); }},
        {"a tile whose size disagrees with its header",
         [](std::string& f) { Forge(f, kVertCount, ReadAt(f, kVertCount) * 100); }},
        {"a tile whose polygon counts disagree",
         [](std::string& f) { Forge(f, kPolyCount, ReadAt(f, kPolyCount) + 1); }},
        {"a tile with a negative count", [](std::string& f) { Forge(f, kVertCount, -7); }},
        {"a tile without room for links", [](std::string& f) { Forge(f, kLinks, 0); }},
        {"a polygon corner past the vertices",
         [](std::string& f) {
             // The first polygon follows the header and the vertices; its first corner
             // comes after its first-link field.
             const std::size_t vertices = 12 * static_cast<std::size_t>(ReadAt(f, kVertCount));
             // A vertex is three floats, 12 bytes, and Detour pads each section to a multiple of
             // four: 10 vertices give (120 + 3) & ~3 = 120 bytes.
             const std::size_t poly = kTile + sizeof(dtMeshHeader) + ((vertices + 3) & ~3u);
             const std::int32_t corners = ReadAt(f, poly + 4);
             // Corners are 16 bits wide, so this word holds the first two. On a little-endian
             // machine the low half is the first; it becomes 65520, far past the vertices, while
             // the second is kept.
             Forge(f, poly + 4, (corners & ~0xffff) | 0xfff0);
         }},
    };
    for (const ForgeCase& c : cases) {
        Build(input);
        const std::filesystem::path file = Files().at(0);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.forge(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Build(input).fromCache) << c.problem;
        const std::string log = testing::internal::GetCapturedStderr();
        // Matching the full reason ties each case to its own check; a refusal for some other
        // reason would not pass.
        EXPECT_NE(log.find(file.string() + " is damaged (" + c.problem + ")"), std::string::npos)
            << log;
    }
}

TEST(NavCacheThresholdTest, AQuickBuildIsNotWrittenToDisk) {
    const TempFolder folder;
    const std::filesystem::path directory = folder.Path() / "navcache";
    // A threshold far above what this small floor takes to build, where the other tests use zero
    // to store every mesh.
    NavWorld world({NavAgentType{}}, directory, 60'000.0);
    world.navigation.Build(Floor());
    EXPECT_FALSE(world.navigation.Report(0).fromCache);
    // Not even the folder is made when there is nothing to store.
    EXPECT_FALSE(std::filesystem::exists(directory));
}

// A bake is a cache made with the content: `bake` holds this map's mesh, made beforehand.
class NavBakeTest : public NavCacheTest {
protected:
    void SetUp() override {
        // Runs first because it sets the directory and the map that the bake is made from.
        NavCacheTest::SetUp();
        bake = directory / "bake";
        // A threshold below any build time, so the mesh is written however fast the build was.
        NavWorld baker({NavAgentType{}}, bake, -1.0);
        baker.navigation.Build(input);
    }
    // Keeps bake and cache in separate folders, so a test can tell which of them a mesh was read
    // from or written to.
    Navigation::BuildReport BuildWithBake(const NavMeshBuildInput& map) {
        NavWorld world({NavAgentType{}}, directory / "cache", 0.0);
        world.navigation.SetBakeDirectory(bake);
        world.navigation.Build(map);
        EXPECT_NE(world.navigation.Mesh(0), nullptr);
        return world.navigation.Report(0);
    }
    std::filesystem::path bake;
};

TEST_F(NavBakeTest, AMapLoadsItsBakeAndAStaleOneIsBuiltAndCachedNotBaked) {
    const auto baked = BuildWithBake(input);
    EXPECT_TRUE(baked.fromBake);
    EXPECT_FALSE(std::filesystem::exists(directory / "cache"));  // nothing built, nothing kept

    NavMeshBuildInput changed = input;
    // The added box changes the map, so the bake no longer matches it and must be passed over.
    changed.AddBox({5.f, 0.5f, 5.f}, {1.f, 1.f, 1.f});
    const auto stale = BuildWithBake(changed);
    EXPECT_FALSE(stale.fromBake);
    EXPECT_FALSE(stale.fromCache);
    // The second build of the changed map finds the mesh in the cache, where the first one left
    // it.
    const auto again = BuildWithBake(changed);
    EXPECT_TRUE(again.fromCache);
    // Still only the original file: the rebuilt mesh did not go into the bake folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bake), {}), 1);
}

TEST_F(NavBakeTest, ADamagedBakeIsBuiltAroundAndKept) {
    const auto file = std::filesystem::directory_iterator(bake)->path();
    // Leaves the 32-byte header and 8 bytes of payload, so the file still begins as a mesh file
    // but is cut short.
    std::filesystem::resize_file(file, 40);
    const auto report = BuildWithBake(input);
    EXPECT_FALSE(report.fromBake);
    // This is where a bake differs from a cache file, which is deleted when found damaged.
    EXPECT_TRUE(std::filesystem::exists(file));  // the content is not the game's to delete
}

}  // namespace
