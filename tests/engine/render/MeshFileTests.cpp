/*
 * Checks that meshes written with MeshFile::Write come back the same from MeshFile::Read, and that
 * Read returns no value for a damaged or missing file. Each test works on a temporary file of its
 * own, which the fixture names and removes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/MeshFile.h"

namespace engine {
namespace {

class MeshFileTest : public ::testing::Test {
protected:
    // A file of this process and test: tests of every checkout run side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("meshfile_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mesh"))
                           .string();
    // Removing a file that is already gone is not an error, so this also suits a test that ends
    // with the file deleted.
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(MeshFileTest, ReadsBackWhatItWrote) {
    // The second mesh has no vertices or indices, so an empty mesh must survive the round trip and
    // keep its name and place.
    const std::vector<NamedMesh> meshes{{"brick",
                                         {{{0, 0, 0}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}},
                                          {{1, 0, 0}, {0, 1, 0}, {1, 0}, {0.5f, 0.5f, 0.5f, 1}},
                                          {{0, 0, 1}, {0, 1, 0}, {0, 1}, {0.2f, 0.2f, 0.2f, 1}}},
                                         {0, 2, 1}},
                                        {"glass", {}, {}}};
    ASSERT_TRUE(MeshFile::Write(path, meshes));
    const auto read = MeshFile::Read(path);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, "brick");
    EXPECT_EQ((*read)[0].indices, (std::vector<std::uint32_t>{0, 2, 1}));
    ASSERT_EQ((*read)[0].vertices.size(), 3u);
    EXPECT_EQ((*read)[0].vertices[1].colour, Vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ((*read)[0].vertices[2].uv, Vec2(0, 1));
    EXPECT_EQ((*read)[1].name, "glass");
}

TEST_F(MeshFileTest, ADamagedFileIsRefusedNotHalfRead) {
    const std::vector<NamedMesh> meshes{
        {"brick", {{{0, 0, 0}, {0, 1, 0}, {0, 0}, Vec4(1)}, {}, {}}, {0, 1, 2}}};
    ASSERT_TRUE(MeshFile::Write(path, meshes));
    const auto size = std::filesystem::file_size(path);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // Each damage is applied to an intact file and spoils it in a single way, so a failure points
    // to the check that missed it.
    const std::vector<Damage> damages{
        {"cut short", [&] { std::filesystem::resize_file(path, size - 6); }},
        {"not a mesh file", [&] { std::ofstream(path) << "{\"boxes\": []}"; }},
        {"a vertex that is not there",
         [&] {
             // Index 7 with a single vertex: the file is complete and well formed, so Read has to
             // compare the indices with the vertex count to refuse it.
             MeshFile::Write(path,
                             {{"brick", {{{0, 0, 0}, {0, 1, 0}, {0, 0}, Vec4(1)}}, {0, 0, 7}}});
         }},
        {"missing", [&] { std::filesystem::remove(path); }},
    };
    for (const Damage& damage : damages) {
        // Written afresh every time, since the damage before has changed or deleted the file.
        ASSERT_TRUE(MeshFile::Write(path, meshes));
        damage.apply();
        EXPECT_FALSE(MeshFile::Read(path).has_value()) << damage.what;
    }
}

}  // namespace
}  // namespace engine
