/*
 * Builds triangle meshes and prepares them for culling. Round shapes are described as an outline
 * that Lathe sweeps round the Y axis, the box and the plane are written out directly, and Compose
 * merges placed parts into one mesh with an index range per sub-mesh. All of them end in the Mesh
 * constructor, which computes the bounding sphere and, for a large mesh, reorders the indices into
 * ground cells. Vertices keep their places throughout; only the order of triangles within a
 * sub-mesh changes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kChunkedTriangles = 4096;
constexpr float kChunkMetres = 16.f;

// Atomic, so meshes made on different threads still get different ids; counting starts at 1, which
// leaves 0 unused.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// A point of a shape's outline, swept round the Y axis: radius, height, and the outline's
// normal as (outwards, up).
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

void AddTriangle(std::vector<std::uint32_t>& indices, const std::vector<Vertex>& vertices,
                 std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product is twice the triangle's area long, so the squared limit of 1e-12 drops
    // areas below 5e-7.
    const Vec3 cross = glm::cross(vertices[b].position - vertices[a].position,
                                  vertices[c].position - vertices[a].position);
    if (glm::dot(cross, cross) < 1e-12f) return;  // poles collapse one corner of a quad
    indices.insert(indices.end(), {a, b, c});
}

// Lays out one row of vertices per profile point and joins neighbouring rows with quads. The
// profile must have at least two points and run from top to bottom: listed the other way, the
// triangles would face inwards.
std::shared_ptr<const Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The first and last columns share a position but need u = 0 and u = 1, hence one column more
    // than segments.
    const int columns = segments + 1;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        // v follows the point's number, not the distance along the outline: the cylinder's six
        // points give its side only v = 0.4 to 0.6.
        const float v = static_cast<float>(k) / static_cast<float>(profile.size() - 1);
        for (int j = 0; j < columns; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const Vec3 out{std::cos(angle), 0.f, std::sin(angle)};
            Vertex vertex;
            vertex.position = out * p.radius + kUp * p.y;
            vertex.normal = glm::normalize(out * p.normal.x + kUp * p.normal.y);
            vertex.uv = {static_cast<float>(j) / segments, v};
            vertices.push_back(vertex);
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        if (profile[k].radius == profile[k + 1].radius && profile[k].y == profile[k + 1].y)
            continue;  // a hard edge: same place, two normals
        for (int j = 0; j < segments; ++j) {
            // With 20 segments a row has 21 vertices, so the quad at k = 1, j = 2 has a = 23 and c
            // = 44. At a top pole a and a + 1 coincide and the first triangle is dropped; at a
            // bottom pole c and c + 1 do, and the second is.
            const auto a = static_cast<std::uint32_t>(k * columns + j);
            const auto c = static_cast<std::uint32_t>((k + 1) * columns + j);
            AddTriangle(indices, vertices, a, a + 1, c);
            AddTriangle(indices, vertices, a + 1, c + 1, c);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// A quarter circle of `rings` steps from the pole down to the equator of a sphere cap.
void AddCap(std::vector<ProfilePoint>& profile, float centreY, float radius, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        // The lower cap runs backwards, from equator to pole, so that both caps go downwards as
        // Lathe requires.
        const float t = static_cast<float>(top ? i : rings - i) / rings;
        const float angle = t * glm::half_pi<float>();
        const float up = top ? std::cos(angle) : -std::cos(angle);
        profile.push_back({radius * std::sin(angle), centreY + radius * up, {std::sin(angle), up}});
    }
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      subMeshes_(std::move(subMeshes)),
      id_(NextMeshId()) {
    if (subMeshes_.empty()) subMeshes_.push_back({0, static_cast<int>(indices_.size())});
    if (vertices_.empty()) return;
    Vec3 low = vertices_.front().position, high = low;
    for (const Vertex& v : vertices_) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // The radius is measured to the farthest vertex, which is tighter than half the box's
    // diagonal: the default sphere gets 0.5 rather than 0.87.
    boundsCentre_ = 0.5f * (low + high);
    for (const Vertex& v : vertices_)
        boundsRadius_ = std::max(boundsRadius_, glm::distance(v.position, boundsCentre_));
    if (TriangleCount() >= kChunkedTriangles) CutIntoChunks();
}

// Triangles sorted by the ground cell (x, z) their centre falls in, one chunk per cell: seen
// from the street, most of a map's cells are behind the camera or past the draw distance.
void Mesh::CutIntoChunks() {
    struct Triangle {
        std::int64_t cell;
        std::array<std::uint32_t, 3> corners;
    };
    for (const SubMesh& sub : subMeshes_) {
        std::vector<Triangle> triangles;
        for (int i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
            const std::array<std::uint32_t, 3> t{indices_[i], indices_[i + 1], indices_[i + 2]};
            const Vec3 centre =
                (vertices_[t[0]].position + vertices_[t[1]].position + vertices_[t[2]].position) /
                3.f;
            // floor, not a plain cast, keeps the cells either side of zero apart: x = -0.5 falls
            // in cell -1 and x = 0.5 in cell 0.
            const auto x = static_cast<std::int64_t>(std::floor(centre.x / kChunkMetres));
            const auto z = static_cast<std::int64_t>(std::floor(centre.z / kChunkMetres));
            // Both cell numbers are packed into one sort key, e.g. x = 2, z = -1 gives 2000005.
            // Two cells could share a key only if their z numbers were at least 1000003 apart.
            triangles.push_back({x * 1000003 + z, t});
        }
        std::stable_sort(triangles.begin(), triangles.end(),
                         [](const Triangle& a, const Triangle& b) { return a.cell < b.cell; });
        // One list is added for each sub-mesh, even one without triangles, so chunks_ and
        // subMeshes_ share their numbering.
        std::vector<MeshChunk>& chunks = chunks_.emplace_back();
        Vec3 low{0.f}, high{0.f};
        for (std::size_t k = 0; k < triangles.size(); ++k) {
            // The corners were copied out above, so the sorted triangles can overwrite the same
            // index range and the sub-mesh's bounds stay valid.
            const int at = sub.firstIndex + static_cast<int>(k) * 3;
            std::copy(triangles[k].corners.begin(), triangles[k].corners.end(),
                      indices_.begin() + at);
            // Sorting made equal cells adjacent, so a change of key starts a new chunk, whose box
            // begins at its own first corner.
            if (k == 0 || triangles[k].cell != triangles[k - 1].cell) {
                chunks.push_back({{at, 0}, Vec3(0.f), 0.f});
                low = high = vertices_[triangles[k].corners[0]].position;
            }
            for (const std::uint32_t corner : triangles[k].corners) {
                low = glm::min(low, vertices_[corner].position);
                high = glm::max(high, vertices_[corner].position);
            }
            // Updated after each triangle, so a chunk is complete when the next one starts. The
            // sphere covers whole triangles, including parts that reach beyond the cell.
            MeshChunk& chunk = chunks.back();
            chunk.range.indexCount += 3;
            chunk.centre = 0.5f * (low + high);
            chunk.radius = 0.5f * glm::distance(low, high);
        }
    }
}

std::shared_ptr<const Mesh> Mesh::Box() {
    // Built on the first call and shared from then on, so all boxes have one id and can be drawn
    // together.
    static const std::shared_ptr<const Mesh> box = [] {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        const Vec3 normals[] = {kRight, -kRight, kUp, -kUp, kForward, -kForward};
        for (const Vec3 n : normals) {
            // On the top and bottom faces kUp is parallel to the normal and the cross product
            // would be zero, so Z serves as the face's up.
            const Vec3 up = std::abs(n.y) > 0.5f ? Vec3{0.f, 0.f, n.y} : kUp;
            // Seen from outside with the engine's axes, this is the face's right.
            const Vec3 right = glm::cross(n, up);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            const Vec2 corners[] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
            for (const Vec2 c : corners)
                vertices.push_back({(n + right * c.x + up * c.y) * 0.5f,
                                    n,
                                    {(c.x + 1.f) * 0.5f, (1.f - c.y) * 0.5f},
                                    Vec4{1.f}});
            // right x up points into the box, so the corners as listed run clockwise from outside;
            // the swapped order here turns the triangles outwards.
            indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
    }();
    return box;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
    static const std::shared_ptr<const Mesh> plane = [] {
        std::vector<Vertex> vertices{
            {{-0.5f, 0.f, 0.5f}, kUp, {0.f, 0.f}, Vec4{1.f}},
            {{0.5f, 0.f, 0.5f}, kUp, {1.f, 0.f}, Vec4{1.f}},
            {{0.5f, 0.f, -0.5f}, kUp, {1.f, 1.f}, Vec4{1.f}},
            {{-0.5f, 0.f, -0.5f}, kUp, {0.f, 1.f}, Vec4{1.f}},
        };
        std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
        return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
    }();
    return plane;
}

// Unlike Box and Plane, this builds a new mesh with its own id at each call, as do Capsule, Sphere
// and Compose; keep the result and share it to have copies drawn together.
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    // Each rim appears twice, once with the cap's normal and once with the side's, which keeps the
    // edge sharp.
    const std::vector<ProfilePoint> profile{
        {0.f, 1.f, {0.f, 1.f}},   {0.5f, 1.f, {0.f, 1.f}},   {0.5f, 1.f, {1.f, 0.f}},
        {0.5f, -1.f, {1.f, 0.f}}, {0.5f, -1.f, {0.f, -1.f}}, {0.f, -1.f, {0.f, -1.f}},
    };
    return Lathe(profile, segments);
}

std::shared_ptr<const Mesh> Mesh::Capsule(int segments, int capRings) {
    std::vector<ProfilePoint> profile;
    // The caps' poles lie at y = 1 and y = -1; Lathe joins the two equators, at 0.5 and -0.5, with
    // one band that forms the straight side.
    AddCap(profile, 0.5f, 0.5f, capRings, true);
    AddCap(profile, -0.5f, 0.5f, capRings, false);
    return Lathe(profile, segments);
}

std::shared_ptr<const Mesh> Mesh::Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / rings;
        const Vec2 n{std::sin(angle), std::cos(angle)};
        profile.push_back({0.5f * n.x, 0.5f * n.y, n});
    }
    return Lathe(profile, segments);
}

std::shared_ptr<const Mesh> Mesh::Compose(const std::vector<MeshPart>& parts) {
    std::vector<Vertex> vertices;
    // The highest number used decides the count, so parts in 0 and 2 give three sub-meshes with an
    // empty one between, and the numbers still match the material slots.
    int subMeshCount = 1;
    for (const MeshPart& part : parts) subMeshCount = std::max(subMeshCount, part.subMesh + 1);
    std::vector<std::vector<std::uint32_t>> groups(static_cast<std::size_t>(subMeshCount));
    for (const MeshPart& part : parts) {
        if (!part.mesh || part.subMesh < 0) continue;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling;
        // it needs an invertible transform, so no axis may be scaled to zero.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (Vertex v : part.mesh->Vertices()) {
            v.position = Vec3(part.transform * Vec4(v.position, 1.f));
            v.normal = glm::normalize(normalMatrix * v.normal);
            v.colour *= part.colour;
            vertices.push_back(v);
        }
        // A mirroring transform, such as a scale of (-1, 1, 1), reverses the winding; swapping two
        // corners below turns the faces outwards again.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.f;
        const auto& source = part.mesh->Indices();
        auto& indices = groups[static_cast<std::size_t>(part.subMesh)];
        for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
            // Indices shift by the vertices already merged: after one box of 24, a part's index 2
            // becomes 26.
            const std::uint32_t b = source[i + 1] + base, c = source[i + 2] + base;
            indices.insert(indices.end(), {source[i] + base, mirrored ? c : b, mirrored ? b : c});
        }
    }
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // The groups are laid end to end: two boxes in sub-meshes 0 and 1 give the ranges {0, 36} and
    // {36, 36}.
    for (const auto& group : groups) {
        subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(group.size())});
        indices.insert(indices.end(), group.begin(), group.end());
    }
    return std::make_shared<const Mesh>(std::move(vertices), std::move(indices),
                                        std::move(subMeshes));
}

}  // namespace engine
