#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "content/maps/MapMesher.h"

namespace {

using engine::Vec3;

MapBox Box(Vec3 centre, Vec3 size, const std::string& material) {
    return {centre, size, engine::Quat(1.f, 0.f, 0.f, 0.f), material};
}

const engine::NamedMesh& MeshOf(const std::vector<engine::NamedMesh>& meshes,
                                const std::string& name) {
    for (const auto& mesh : meshes)
        if (mesh.name == name) return mesh;
    static const engine::NamedMesh none;
    return none;
}

// The light baked into the ground's vertex nearest to `point`.
float LightNear(const engine::NamedMesh& mesh, Vec3 point) {
    float best = 1e9f, light = 0.f;
    for (const auto& v : mesh.vertices)
        if (v.normal.y > 0.5f && glm::distance(v.position, point) < best) {
            best = glm::distance(v.position, point);
            light = v.colour.r;
        }
    return light;
}

// A 3 m block standing on a 40 m slab whose top is at 0.
std::vector<MapBox> BlockOnGround() {
    return {Box({0, -0.5f, 0}, {40, 1, 40}, "ground"), Box({0, 1.5f, 0}, {4, 3, 4}, "block")};
}

TEST(MapMesher, TheGroundDarkensAtTheFootOfAWallAndNotInTheOpen) {
    const auto meshes = MapMesher::Bake(BlockOnGround(), {});
    const auto& ground = MeshOf(meshes, "ground");
    const float foot = LightNear(ground, {2.2f, 0.f, 0.f});
    const float open = LightNear(ground, {15.f, 0.f, 15.f});
    EXPECT_NEAR(open, 1.f, 0.01f);
    EXPECT_LT(foot, 0.8f);
    const auto& block = MeshOf(meshes, "block");
    for (const auto& v : block.vertices) {
        if (v.normal.y > 0.5f) {
            EXPECT_NEAR(v.colour.r, 1.f, 0.01f) << "the open roof";
        }
    }
}

// The light the ground's triangles blend to at (x, z), as the rasteriser will.
float LightAt(const engine::NamedMesh& mesh, float x, float z) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        if (a.normal.y < 0.5f) continue;
        const engine::Vec2 p(x, z), pa(a.position.x, a.position.z), pb(b.position.x, b.position.z),
            pc(c.position.x, c.position.z);
        const auto cross = [](engine::Vec2 u, engine::Vec2 v) { return u.x * v.y - u.y * v.x; };
        const float area = cross(pb - pa, pc - pa);
        const float wb = cross(p - pa, pc - pa) / area, wc = cross(pb - pa, p - pa) / area;
        if (wb >= -1e-4f && wc >= -1e-4f && wb + wc <= 1.f + 1e-4f)
            return a.colour.r + wb * (b.colour.r - a.colour.r) + wc * (c.colour.r - a.colour.r);
    }
    return -1.f;
}

// Over the ground's cells, the smallest and the largest of their longer sides, in metres.
std::pair<float, float> GroundCellSides(const engine::NamedMesh& mesh) {
    std::pair<float, float> sides{1e9f, 0.f};
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        if (a.normal.y < 0.5f) continue;
        const engine::Vec3 side = glm::abs(b.position - a.position);
        const float edge = std::max(side.x, side.z);
        sides = {std::min(sides.first, edge), std::max(sides.second, edge)};
    }
    return sides;
}

TEST(MapMesher, LeavesOutFacesBuriedInAnotherBox) {
    const auto meshes = MapMesher::Bake(BlockOnGround(), {});
    for (const auto& v : MeshOf(meshes, "block").vertices)
        EXPECT_GT(v.normal.y, -0.5f) << "the block's underside lies on the ground";
}

// Cells are only as fine as the light needs: the open ground takes few large ones, the crease
// at the block's foot keeps its fine ones, and the blend over them still darkens towards the
// wall and fades out as the fine bake did.
TEST(MapMesher, OpenGroundTakesLargeCellsWhileTheCreaseKeepsItsShape) {
    const auto meshes = MapMesher::Bake(BlockOnGround(), {});
    const auto& ground = MeshOf(meshes, "ground");
    EXPECT_LT(ground.indices.size(), 32u * 32u * 6u / 4u) << "a 1.25 m grid over the 40 m top";
    const auto [shortest, longest] = GroundCellSides(ground);
    EXPECT_LE(shortest, 1.25f + 1e-3f);
    EXPECT_GE(longest, 4.f);
    EXPECT_LE(longest, 8.f + 1e-3f);
    for (const float z : {0.f, 1.3f, 5.7f}) {
        float previous = 0.f;
        for (float x = 2.05f; x < 19.f; x += 0.25f) {
            const float light = LightAt(ground, x, z);
            ASSERT_GE(light, 0.f) << "no ground under " << x << ", " << z;
            if (z < 2.f) {
                EXPECT_GE(light, previous - 0.03f) << "at " << x << ", " << z;
            }
            if (x > 6.f) {
                EXPECT_NEAR(light, 1.f, 0.03f) << "at " << x << ", " << z;
            }
            previous = light;
        }
        if (z < 2.f) {
            EXPECT_LT(LightAt(ground, 2.1f, z), 0.8f);
        }
    }
}

TEST(MapMesher, TextureCoordinatesRunInMetresOverTheMaterialsTile) {
    const auto meshes = MapMesher::Bake(BlockOnGround(), {{"ground", 4.f}});
    for (const auto& v : MeshOf(meshes, "ground").vertices)
        if (v.normal.y > 0.5f) {
            EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 4.f);
            EXPECT_FLOAT_EQ(v.uv.y, v.position.z / 4.f);
        }
}

struct PlaneCase {
    const char* name;
    std::vector<MapBox> boxes;
    std::size_t problems;
};

class CoplanarFaces : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(CoplanarFaces, AreReportedOnlyWhereDifferentMaterialsOverlapInOnePlane) {
    EXPECT_EQ(MapMesher::CoplanarOverlaps(GetParam().boxes).size(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, CoplanarFaces,
    ::testing::Values(
        // Two slabs whose tops share a plane and overlap by a metre.
        PlaneCase{"OverlappingTops",
                  {Box({0, 0, 0}, {4, 1, 4}, "slab"), Box({3, 0, 0}, {4, 1, 4}, "stripe")},
                  1},
        PlaneCase{"OneMaterial",
                  {Box({0, 0, 0}, {4, 1, 4}, "slab"), Box({3, 0, 0}, {4, 1, 4}, "slab")},
                  0},
        // Edge to edge: the faces meet along a line and share no area.
        PlaneCase{"Abutting",
                  {Box({0, 0, 0}, {4, 1, 4}, "slab"), Box({4, 0, 0}, {4, 1, 4}, "stripe")},
                  0},
        PlaneCase{"OneHigher",
                  {Box({0, 0, 0}, {4, 1, 4}, "slab"), Box({3, 0.05f, 0.5f}, {4, 1, 4}, "stripe")},
                  0},
        // A column flush with a slab's corner: two faces, one pair of boxes to mend.
        PlaneCase{"FlushSide",
                  {Box({0, 0, 0}, {4, 0.5f, 4}, "slab"), Box({1.5f, 0, 1.5f}, {1, 6, 1}, "column")},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapMesher, LiftsTheLaterOfTwoFacesOfOneMaterialThatShareAPlane) {
    const auto meshes =
        MapMesher::Bake({Box({0, 0, 0}, {4, 1, 4}, "slab"), Box({3, 0, 0}, {4, 1, 4}, "slab")}, {});
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& v : MeshOf(meshes, "slab").vertices)
        if (v.normal.y > 0.5f) {
            lowest = std::min(lowest, v.position.y);
            highest = std::max(highest, v.position.y);
        }
    EXPECT_FLOAT_EQ(lowest, 0.5f);
    EXPECT_NEAR(highest - lowest, 0.01f, 1e-4f);
}

}  // namespace
