#include "content/maps/MapMesher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kCell = 1.25f;     // metres per cell of a cut face
constexpr int kMaxCells = 96;      // per side of one face
constexpr float kReach = 2.5f;     // how far a crease darkens
constexpr float kStrength = 0.8f;  // darkest occlusion leaves a fifth of the light
constexpr int kRays = 24;
constexpr float kOnSurface = 2e-3f;  // metres: a point this close to a box counts as inside
constexpr float kLift = 0.01f;       // metres between faces that would share a plane
constexpr float kFlat = 0.02f;       // light a merged cell may miss its fine grid by
constexpr float kMaxSpan = 8.f;      // metres: fog and light are blended across a cell

// A face of a box in world space: its centre, outward normal, and half extents along its
// right and up axes.
struct Face {
    int box = 0;
    Vec3 centre{0.f}, normal{0.f}, right{0.f}, up{0.f};
    float halfRight = 0.f, halfUp = 0.f;
    Vec3 Corner(float x, float y) const {
        return centre + right * (x * halfRight) + up * (y * halfUp);
    }
};

std::vector<Face> FacesOf(const MapBox& box, int index) {
    const Vec3 normals[] = {engine::kRight, -engine::kRight,  engine::kUp,
                            -engine::kUp,   engine::kForward, -engine::kForward};
    std::vector<Face> faces;
    for (const Vec3 n : normals) {
        // The same axes as the renderer's unit box, so faces wind the same way.
        const Vec3 up = std::abs(n.y) > 0.5f ? Vec3{0.f, 0.f, n.y} : engine::kUp;
        const Vec3 right = glm::cross(n, up);
        Face face;
        face.box = index;
        face.centre = box.centre + box.rotation * (n * box.size * 0.5f);
        face.normal = box.rotation * n;
        face.right = box.rotation * right;
        face.up = box.rotation * up;
        face.halfRight = 0.5f * glm::dot(glm::abs(right), box.size);
        face.halfUp = 0.5f * glm::dot(glm::abs(up), box.size);
        faces.push_back(face);
    }
    return faces;
}

bool Inside(const MapBox& box, Vec3 point) {
    const Vec3 local = glm::inverse(box.rotation) * (point - box.centre);
    return glm::all(glm::lessThanEqual(glm::abs(local), box.size * 0.5f + kOnSurface));
}

// A face wholly inside or on another box is never seen.
bool Buried(const Face& face, const std::vector<MapBox>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (static_cast<int>(i) == face.box) continue;
        const MapBox& other = boxes[i];
        if (Inside(other, face.centre) && Inside(other, face.Corner(-1, -1)) &&
            Inside(other, face.Corner(1, -1)) && Inside(other, face.Corner(1, 1)) &&
            Inside(other, face.Corner(-1, 1)))
            return true;
    }
    return false;
}

// Distance along the ray to the box, 0 from inside; nullopt beyond `reach`.
std::optional<float> Hit(const MapBox& box, Vec3 origin, Vec3 direction, float reach) {
    const engine::Quat inverse = glm::inverse(box.rotation);
    const Vec3 o = inverse * (origin - box.centre), d = inverse * direction;
    const Vec3 half = box.size * 0.5f;
    float near = 0.f, far = reach;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(o[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

// Directions over the hemisphere around +Z, denser towards the pole as the light that
// reaches a surface is (cosine-weighted), spread evenly by the golden angle.
const std::array<Vec3, kRays>& HemisphereRays() {
    static const std::array<Vec3, kRays> rays = [] {
        std::array<Vec3, kRays> list{};
        for (int i = 0; i < kRays; ++i) {
            const float r = std::sqrt((static_cast<float>(i) + 0.5f) / kRays);
            const float phi = static_cast<float>(i) * 2.3999632f;
            list[static_cast<std::size_t>(i)] = {r * std::cos(phi), r * std::sin(phi),
                                                 std::sqrt(1.f - r * r)};
        }
        return list;
    }();
    return rays;
}

float Occlusion(const Face& face, Vec3 point, const std::vector<const MapBox*>& nearby) {
    const Vec3 origin = point + face.normal * 0.02f;
    float occluded = 0.f;
    for (const Vec3 ray : HemisphereRays()) {
        const Vec3 direction = face.right * ray.x + face.up * ray.y + face.normal * ray.z;
        float nearest = kReach;
        for (const MapBox* box : nearby)
            if (const auto t = Hit(*box, origin, direction, nearest)) nearest = *t;
        if (nearest < kReach) occluded += 1.f - (nearest / kReach) * (nearest / kReach);
    }
    return occluded / kRays;
}

// Metres across the surface over the tile: floors map x and z, walls their horizontal
// direction and the height, so neighbouring boxes continue one another's pattern.
Vec2 SurfaceUv(const Face& face, Vec3 point, float tile) {
    if (std::abs(face.normal.y) > 0.7f) return Vec2(point.x, point.z) / tile;
    const Vec3 across = glm::normalize(glm::cross(engine::kUp, face.normal));
    return Vec2(glm::dot(point, across), -point.y) / tile;
}

std::vector<const MapBox*> Nearby(const Face& face, const std::vector<MapBox>& boxes) {
    std::vector<const MapBox*> nearby;
    const float faceRadius = std::hypot(face.halfRight, face.halfUp);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (static_cast<int>(i) == face.box) continue;
        const float radius = glm::length(boxes[i].size) * 0.5f;
        if (glm::distance(boxes[i].centre, face.centre) <= radius + faceRadius + kReach)
            nearby.push_back(&boxes[i]);
    }
    return nearby;
}

// The light of a face's fine grid, `across + 1` columns by `down + 1` rows, row by row.
struct LightGrid {
    int across = 0, down = 0;
    std::vector<float> light;
    float At(int i, int j) const { return light[static_cast<std::size_t>(j * (across + 1) + i)]; }
};

// The grid lines worth keeping along one axis: from each kept line, the furthest next one such
// that every line between lies, at every point of the other axis, within kFlat of the straight
// blend of the two, and no further than kMaxSpan metres. Open floors and the plain middle of
// walls shrink to a few large cells; creases keep every line they need.
std::vector<int> KeptLines(const LightGrid& grid, bool columns, float cell) {
    const int last = columns ? grid.across : grid.down;
    const int other = columns ? grid.down : grid.across;
    const auto light = [&](int line, int at) {
        return columns ? grid.At(line, at) : grid.At(at, line);
    };
    const auto straight = [&](int from, int to) {
        for (int between = from + 1; between < to; ++between) {
            const float t = static_cast<float>(between - from) / static_cast<float>(to - from);
            for (int at = 0; at <= other; ++at) {
                const float blend = light(from, at) + t * (light(to, at) - light(from, at));
                if (std::abs(light(between, at) - blend) > kFlat) return false;
            }
        }
        return true;
    };
    const int maxStep = std::max(1, static_cast<int>(kMaxSpan / cell));
    std::vector<int> kept{0};
    while (kept.back() < last) {
        int next = kept.back() + 1;
        while (next < last && next + 1 - kept.back() <= maxStep && straight(kept.back(), next + 1))
            ++next;
        kept.push_back(next);
    }
    return kept;
}

void AddFace(engine::NamedMesh& mesh, const Face& face, const std::vector<MapBox>& boxes,
             float tile) {
    // Undersides are seen less and lit only by the ground: coarser cells do.
    const float cell = face.normal.y < -0.5f ? 3.f * kCell : kCell;
    LightGrid grid;
    grid.across =
        std::clamp(static_cast<int>(std::ceil(2.f * face.halfRight / cell)), 1, kMaxCells);
    grid.down = std::clamp(static_cast<int>(std::ceil(2.f * face.halfUp / cell)), 1, kMaxCells);
    const auto point = [&](int i, int j) {
        return face.Corner(-1.f + 2.f * static_cast<float>(i) / grid.across,
                           -1.f + 2.f * static_cast<float>(j) / grid.down);
    };
    const std::vector<const MapBox*> nearby = Nearby(face, boxes);
    for (int j = 0; j <= grid.down; ++j)
        for (int i = 0; i <= grid.across; ++i)
            grid.light.push_back(1.f - kStrength * Occlusion(face, point(i, j), nearby));

    const float cellAcross = 2.f * face.halfRight / grid.across;
    const float cellDown = 2.f * face.halfUp / grid.down;
    const std::vector<int> columns = KeptLines(grid, true, cellAcross);
    const std::vector<int> rows = KeptLines(grid, false, cellDown);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const int j : rows)
        for (const int i : columns) {
            const Vec3 at = point(i, j);
            mesh.vertices.push_back(
                {at, face.normal, SurfaceUv(face, at, tile), Vec4(Vec3(grid.At(i, j)), 1.f)});
        }
    const auto width = static_cast<std::uint32_t>(columns.size());
    const auto index = [&](std::size_t i, std::size_t j) {
        return base + static_cast<std::uint32_t>(j) * width + static_cast<std::uint32_t>(i);
    };
    for (std::size_t j = 0; j + 1 < rows.size(); ++j)
        for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
            const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1),
                                d = index(i, j + 1);
            mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
        }
}

// The two faces' rectangles share more than a sliver of their plane.
bool Overlap(const Face& a, const Face& b) {
    constexpr float kSliver = 0.01f;
    const Vec3 offset = b.centre - a.centre;
    for (const Vec3 axis : {a.right, a.up, b.right, b.up}) {
        const float reachA = a.halfRight * std::abs(glm::dot(a.right, axis)) +
                             a.halfUp * std::abs(glm::dot(a.up, axis));
        const float reachB = b.halfRight * std::abs(glm::dot(b.right, axis)) +
                             b.halfUp * std::abs(glm::dot(b.up, axis));
        if (std::abs(glm::dot(offset, axis)) > reachA + reachB - kSliver) return false;
    }
    return true;
}

// Pairs (i < j) of faces of different boxes that lie in one plane, face one way and overlap.
std::vector<std::pair<std::size_t, std::size_t>> Fights(const std::vector<Face>& faces) {
    std::vector<std::pair<std::size_t, std::size_t>> fights;
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const Face& a = faces[i];
            const Face& b = faces[j];
            if (a.box != b.box && glm::dot(a.normal, b.normal) > 0.999f &&
                std::abs(glm::dot(a.normal, b.centre - a.centre)) <= kOnSurface && Overlap(a, b))
                fights.push_back({i, j});
        }
    return fights;
}

std::vector<Face> SeenFaces(const std::vector<MapBox>& boxes) {
    std::vector<Face> seen;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (const Face& face : FacesOf(boxes[i], static_cast<int>(i)))
            if (!Buried(face, boxes)) seen.push_back(face);
    return seen;
}

Vec3 ReadVec(const nlohmann::ordered_json& j, Vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

std::vector<MapBox> MapMesher::ReadBoxes(const nlohmann::ordered_json& map) {
    std::vector<MapBox> boxes;
    for (const auto& b : map.value("boxes", nlohmann::ordered_json::array()))
        boxes.push_back(
            {ReadVec(b.value("p", nlohmann::ordered_json()), Vec3(0.f)),
             ReadVec(b.value("s", nlohmann::ordered_json()), Vec3(1.f)),
             engine::EulerDegrees(ReadVec(b.value("r", nlohmann::ordered_json()), Vec3(0.f))),
             b.value("m", std::string())});
    return boxes;
}

std::vector<engine::NamedMesh> MapMesher::Bake(const std::vector<MapBox>& boxes,
                                               const std::map<std::string, float>& tiles) {
    std::vector<Face> faces = SeenFaces(boxes);
    // Where boxes of one material join, their faces may share a plane: the same paint either
    // way, but the depth test would still flicker between them. Each later face is lifted a
    // centimetre off the one it meets, which settles it out to the fog.
    for (const auto& [earlier, later] : Fights(faces))
        faces[later].centre += faces[later].normal * kLift;
    std::map<std::string, engine::NamedMesh> meshes;
    for (const Face& face : faces) {
        const std::string& material = boxes[static_cast<std::size_t>(face.box)].material;
        engine::NamedMesh& mesh = meshes[material];
        mesh.name = material;
        const auto tile = tiles.find(material);
        AddFace(mesh, face, boxes, tile != tiles.end() ? tile->second : 2.f);
    }
    std::vector<engine::NamedMesh> list;
    for (auto& [name, mesh] : meshes) list.push_back(std::move(mesh));
    return list;
}

std::vector<std::string> MapMesher::CoplanarOverlaps(const std::vector<MapBox>& boxes) {
    const std::vector<Face> faces = SeenFaces(boxes);
    std::set<std::pair<int, int>> reported;
    std::vector<std::string> problems;
    for (const auto& [i, j] : Fights(faces)) {
        const int a = faces[i].box, b = faces[j].box;
        if (boxes[a].material == boxes[b].material || !reported.insert({a, b}).second) continue;
        const auto describe = [&boxes](int index) {
            const MapBox& box = boxes[static_cast<std::size_t>(index)];
            return "box " + std::to_string(index) + " (" + box.material + " at " +
                   std::to_string(box.centre.x) + ", " + std::to_string(box.centre.y) + ", " +
                   std::to_string(box.centre.z) + ")";
        };
        problems.push_back(describe(a) + " and " + describe(b) +
                           " have overlapping faces in one plane");
    }
    return problems;
}
