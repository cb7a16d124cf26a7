/*
 * Checks the geometry of the built-in shapes and of meshes put together from them. A table of
 * shapes feeds the parameterised tests for counts, normals, winding and height, and a separate
 * test uses the same table to check that the solids have no gaps. Further tests cover how Compose
 * places, colours and groups its parts, mesh ids, and the chunks a large mesh is cut into. All of
 * it works on vertex and index arrays, so no graphics context is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    int vertices;
    int triangles;
    // True for solids around the origin. The plane is left out of the outward check because its
    // normals are at right angles to its positions, so the product is 0.
    bool closed;
    float halfHeight;
};

// The counts follow from the arguments. The sphere's fit 21 columns by 11 rows, 231 vertices, with
// 20 * (2 * 10 - 2) = 360 triangles, as the strips at the poles have one triangle per segment
// instead of two. The box has 4 vertices for each of its 6 faces.
std::vector<ShapeCase> Shapes() {
    return {
        {"Box", Mesh::Box(), 24, 12, true, 0.5f},
        {"Plane", Mesh::Plane(), 4, 2, false, 0.f},
        {"Cylinder", Mesh::Cylinder(20), 126, 80, true, 1.f},
        {"Capsule", Mesh::Capsule(16, 4), 170, 256, true, 1.f},
        {"Sphere", Mesh::Sphere(20, 10), 231, 360, true, 0.5f},
    };
}

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    return info.param.name;
}

using Welded = std::tuple<long, long, long>;

// Snaps a position to a grid of 0.0001, so that vertices at one place compare equal though their
// normals or texture coordinates differ: 0.5 becomes 5000. It also evens out small rounding
// differences between neighbouring triangles.
Welded Weld(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(EveryShape, HasTheExpectedVertexAndTriangleCounts) {
    EXPECT_EQ(static_cast<int>(GetParam().mesh->Vertices().size()), GetParam().vertices);
    EXPECT_EQ(GetParam().mesh->TriangleCount(), GetParam().triangles);
}

TEST_P(EveryShape, HasUnitNormalsPointingOutwards) {
    for (const Vertex& v : GetParam().mesh->Vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        if (GetParam().closed) {
            // The solids are centred on the origin, so an outward normal points the same way as
            // the position itself.
            EXPECT_GT(glm::dot(v.normal, v.position), 0.f);
        }
    }
}

TEST_P(EveryShape, WindsEveryTriangleOutwards) {
    const Mesh& mesh = *GetParam().mesh;
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vertex& a = mesh.Vertices()[mesh.Indices()[i]];
        const Vertex& b = mesh.Vertices()[mesh.Indices()[i + 1]];
        const Vertex& c = mesh.Vertices()[mesh.Indices()[i + 2]];
        // The cross product points to the side from which a, b, c turn the right way. Being
        // strictly above 0, the check also refuses triangles with no area.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f) << "triangle " << i / 3;
    }
}

TEST_P(EveryShape, SpansItsNominalHeight) {
    // Starting values far outside any shape, so that the first vertex replaces both.
    float top = -1e9f, bottom = 1e9f;
    for (const Vertex& v : GetParam().mesh->Vertices()) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    EXPECT_NEAR(top, GetParam().halfHeight, 1e-5f);
    EXPECT_NEAR(bottom, -GetParam().halfHeight, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, EveryShape, ::testing::ValuesIn(Shapes()), ShapeName);

TEST(Solids, AreClosedWithEveryEdgeSharedByTwoOppositeTriangles) {
    for (const ShapeCase& shape : Shapes()) {
        if (!shape.closed) continue;  // a plane has a rim
        SCOPED_TRACE(shape.name);
        const Mesh& mesh = *shape.mesh;
        // Counts directed edges. In a closed solid each runs once in each direction: a hole leaves
        // an edge without its reverse, and a flipped triangle repeats one in the same direction.
        std::map<std::pair<Welded, Welded>, int> edges;
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                const Vec3 from = mesh.Vertices()[mesh.Indices()[i + e]].position;
                // The remainder closes the triangle: the edges are 0 to 1, 1 to 2 and 2 to 0.
                const Vec3 to = mesh.Vertices()[mesh.Indices()[i + (e + 1) % 3]].position;
                ++edges[{Weld(from), Weld(to)}];
            }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            const auto reverse = edges.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != edges.end() && reverse->second == 1);
        }
    }
}

TEST(MeshCompose, PlacesAndPaintsEachPartInOneMesh) {
    const Mat4 lifted = glm::translate(Mat4(1.f), Vec3(0.f, 2.f, 0.f));
    const auto model = Mesh::Compose({{Mesh::Box(), Mat4(1.f), {1.f, 0.f, 0.f, 1.f}},
                                      {Mesh::Box(), lifted, {0.f, 0.f, 1.f, 1.f}}});
    ASSERT_EQ(model->Vertices().size(), 48u);
    EXPECT_EQ(model->TriangleCount(), 24);
    EXPECT_EQ(model->Vertices()[0].colour, Vec4(1.f, 0.f, 0.f, 1.f));
    // Each box has 24 vertices, so vertex 24 is the second part's counterpart of vertex 0. That is
    // why their heights differ by exactly the 2 m lift.
    EXPECT_EQ(model->Vertices()[24].colour, Vec4(0.f, 0.f, 1.f, 1.f));
    EXPECT_NEAR(model->Vertices()[24].position.y - model->Vertices()[0].position.y, 2.f, 1e-5f);
}

TEST(MeshCompose, GroupsPartsIntoTheirSubMeshesInOrder) {
    // The parts come in slot order 1, 0, 1, so Compose must gather them by slot: the sphere's
    // indices first, then both boxes together, 2 * 36 = 72.
    const auto model = Mesh::Compose({{Mesh::Box(), Mat4(1.f), Vec4(1.f), 1},
                                      {Mesh::Sphere(), Mat4(1.f), Vec4(1.f), 0},
                                      {Mesh::Box(), Mat4(1.f), Vec4(1.f), 1}});
    ASSERT_EQ(model->SubMeshes().size(), 2u);
    EXPECT_EQ(model->SubMeshes()[0].firstIndex, 0);
    EXPECT_EQ(model->SubMeshes()[0].indexCount, Mesh::Sphere()->TriangleCount() * 3);
    EXPECT_EQ(model->SubMeshes()[1].firstIndex, model->SubMeshes()[0].indexCount);
    EXPECT_EQ(model->SubMeshes()[1].indexCount, 2 * 36);
}

TEST(MeshSubMeshes, APlainMeshIsOneSubMeshOverEveryIndex) {
    ASSERT_EQ(Mesh::Cylinder()->SubMeshes().size(), 1u);
    EXPECT_EQ(Mesh::Cylinder()->SubMeshes()[0].indexCount, Mesh::Cylinder()->TriangleCount() * 3);
}

TEST(MeshCompose, KeepsAMirroredPartWoundOutwards) {
    // Mirroring on one axis turns every triangle inside out, so Compose has to reverse the index
    // order of such a part to keep it facing outwards.
    const auto model = Mesh::Compose({{Mesh::Box(), glm::scale(Mat4(1.f), Vec3(-1.f, 1.f, 1.f))}});
    for (std::size_t i = 0; i < model->Indices().size(); i += 3) {
        const Vertex& a = model->Vertices()[model->Indices()[i]];
        const Vertex& b = model->Vertices()[model->Indices()[i + 1]];
        const Vertex& c = model->Vertices()[model->Indices()[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal),
                  0.f);
    }
}

TEST(MeshIds, DifferForEveryMesh) {
    // Two calls for a cylinder give two ids, while a box gives the same id each time, so boxes
    // made by separate calls can be recognised as one mesh.
    EXPECT_NE(Mesh::Cylinder()->Id(), Mesh::Cylinder()->Id());
    EXPECT_EQ(Mesh::Box()->Id(), Mesh::Box()->Id());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A flat ground of `cells` x `cells` one-metre squares from the origin, two sub-meshes (the
// squares alternate), as a map's mesh is: big enough to be cut into chunks.
std::shared_ptr<const Mesh> Ground(int cells) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> even, odd;
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            // Every square gets four vertices of its own, shared with no neighbour.
            for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
                vertices.push_back({{x + corner.x, 0.f, z + corner.y}});
            auto& indices = (x + z) % 2 ? odd : even;
            // This order makes both triangles face up: from (0, 0) to (1, 1) and (1, 0) in x and
            // z, the cross product points along +y.
            indices.insert(indices.end(),
                           {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    // Must be read before the odd squares are appended, as it marks where the second sub-mesh
    // starts. It serves as the length of both, so `cells` has to be even: 64 gives 2048 squares,
    // 12288 indices, to each.
    const int split = static_cast<int>(even.size());
    even.insert(even.end(), odd.begin(), odd.end());
    return std::make_shared<Mesh>(std::move(vertices), std::move(even),
                                  std::vector<SubMesh>{{0, split}, {split, split}});
}

TEST(MeshChunks, ALargeMeshKeepsEveryTriangleOnceInChunksThatHoldThem) {
    // A small mesh is not cut up, and an empty list stands for that.
    EXPECT_TRUE(Mesh::Box()->Chunks().empty());
    const auto mesh = Ground(64);  // 8192 triangles over 4 x 4 cells of 16 m
    ASSERT_EQ(mesh->Chunks().size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        const SubMesh sub = mesh->SubMeshes()[s];
        int next = sub.firstIndex;
        // Squares of both sub-meshes lie in all 16 cells, so each has 16 chunks, of 128 squares or
        // 768 indices apiece.
        EXPECT_EQ(mesh->Chunks()[s].size(), 16u);
        for (const MeshChunk& chunk : mesh->Chunks()[s]) {
            EXPECT_EQ(chunk.range.firstIndex, next);  // in order, no gaps
            next += chunk.range.indexCount;
            // Every vertex must lie inside its chunk's sphere, or a chunk judged by that sphere
            // could be taken as out of view while part of it shows. The small margin allows for
            // rounding.
            for (int i = chunk.range.firstIndex; i < next; ++i)
                EXPECT_LE(
                    glm::distance(mesh->Vertices()[mesh->Indices()[i]].position, chunk.centre),
                    chunk.radius + 1e-4f);
        }
        // Together with the check for gaps, this shows that the chunks cover the sub-mesh to its
        // last index and do not run into the next.
        EXPECT_EQ(next, sub.firstIndex + sub.indexCount);
    }
    EXPECT_EQ(mesh->TriangleCount(), 64 * 64 * 2);
}

}  // namespace
}  // namespace engine
