/*
 * Checks a triangle soup, derives one grid for the whole map from the agent's size, cuts it into
 * square tiles and builds those in parallel. In a tile the data passes through Recast's
 * heightfield, compact heightfield, contours, polygon mesh and detail mesh, and ends as a block of
 * Detour bytes. Two steps are added to that chain: closed solids are filled, and area volumes are
 * marked, cut-outs before erosion and other areas after it. Threads share read-only input and
 * write one slot each, so nothing is locked. A single failed tile makes the whole result empty.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Deleter that carries the matching Recast free function in its type, so a unique_ptr releases its
// object through the right allocator on every early return of a build step.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield,
                                RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour accepts at most 6 vertices per polygon (DT_VERTS_PER_POLYGON); dtCreateNavMeshData
// refuses more.
constexpr int kVertsPerPoly = 6;
constexpr int kTileCells = 256;  // a tile's side in cells: 64 m for an agent of radius 0.5 m
// 64 x 64 tiles take 12 bits of a polygon reference, which leaves 10 bits, or 1024 polygons, per
// tile (see the end of Build). Raising this lowers that number.
constexpr int kMaxTilesAcross = 64;
// Volumes whose mask is this bit alone cut floor away, and no polygon keeps the bit in its flags.
constexpr int kNotWalkableBit = 1;

// Cell sizes follow the agent: half its radius across, half that upwards.
float CellSize(const NavAgentType& agent) {
    // A radius of 0.5 m gives cells of 0.25 m. The clamp bounds the cost for tiny agents (0.2 m
    // gives 0.15, not 0.1) and the coarseness for large ones (2 m gives 0.5, not 1).
    return std::clamp(agent.radius * 0.5f, 0.15f, 0.5f);
}

// Settings shared by every tile, with lengths turned into cells. Height and radius round up and
// climb rounds down, so rounding errs towards less floor. With radius 0.5 m, cells are 0.25 m
// across and 0.125 m high: a height of 2 m becomes 16, a climb of 0.4 m becomes 3 (0.375 m) and
// the radius 2.
rcConfig MakeConfig(const NavAgentType& agent, const float* bmin, const float* bmax) {
    rcConfig c{};
    c.cs = CellSize(agent);
    c.ch = c.cs * 0.5f;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    // The size of the whole map in cells, from which Build counts the tiles; TileConfig replaces
    // it with the size of one tile.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    c.walkableSlopeAngle = agent.slopeDegrees;
    c.walkableHeight = static_cast<int>(std::ceil(agent.height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(agent.climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(agent.radius / c.cs));
    // Twelve metres, in cells: 48 for cells of 0.25 m.
    c.maxEdgeLen = static_cast<int>(12.f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Both areas are in cells, so they grow with the agent: at 0.25 m per cell, 64 cells are 4
    // square metres and 400 are 25.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kVertsPerPoly;
    // Unlike the limits above, the two detail settings are in metres: a height sample every six
    // cells, off by one cell height at most.
    c.detailSampleDist = c.cs * 6.f;
    c.detailSampleMaxError = c.ch;
    return c;
}

// Runs before anything else touches the geometry, because the later steps index the vertices
// unchecked. An empty vertex list fails here too, since every index is then out of range.
bool ValidInput(const NavMeshBuildInput& input) {
    if (input.indices.empty() || input.indices.size() % 3 != 0) {
        Log::Error("navigation: the geometry of ", input.source, " has ", input.indices.size(),
                   " indices, not a positive multiple of 3");
        return false;
    }
    const int count = static_cast<int>(input.vertices.size());
    auto bad = std::find_if(input.indices.begin(), input.indices.end(),
                            [count](int i) { return i < 0 || i >= count; });
    if (bad != input.indices.end()) {
        Log::Error("navigation: the geometry of ", input.source, " indexes vertex ", *bad, " of ",
                   count);
        return false;
    }
    // One such vertex would spoil the bounds, which are taken over all vertices, used or not, and
    // with them the grid of every tile.
    auto broken = std::find_if(input.vertices.begin(), input.vertices.end(), [](Vec3 v) {
        return glm::any(glm::isnan(v)) || glm::any(glm::isinf(v));
    });
    if (broken != input.vertices.end()) {
        Log::Error("navigation: the geometry of ", input.source,
                   " has a vertex that is not a number, at index ",
                   broken - input.vertices.begin());
        return false;
    }
    return true;
}

// Triangles as indices into the map's vertices: a tile's share of the map.
struct Triangles {
    // Held by reference, so a tile copies indices only. The input must outlive it, which holds
    // because Build joins its threads before it returns.
    const std::vector<Vec3>& vertices;
    std::vector<int> indices;
};

// A face is walkable when the upward part of its unit normal reaches the cosine of the slope
// limit. At 45 degrees that is 0.707: a flat floor has 1 and passes, a wall has 0 and a ceiling
// -1.
std::vector<unsigned char> TriangleAreas(const Triangles& tris, float slopeDegrees) {
    const float minUp = std::cos(glm::radians(slopeDegrees));
    const auto& v = tris.vertices;
    const auto& i = tris.indices;
    std::vector<unsigned char> areas(i.size() / 3, RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const Vec3& a = v[i[3 * t]];
        Vec3 n = glm::cross(v[i[3 * t + 1]] - a, v[i[3 * t + 2]] - a);
        float length = glm::length(n);
        // A triangle without area has no normal; the length test avoids dividing by zero and
        // leaves it unwalkable.
        if (length > 0.f && n.y / length >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Calls visit(cell, height, step) for each column whose centre line crosses the triangle,
// unless it stands upright; step is +1 entering a solid (a face looking down), -1 leaving it.
template <class Visit>
void VisitTriangle(Vec3 a, Vec3 b, Vec3 d, const rcConfig& c, Visit& visit) {
    // Off the cell centre, so edges shared by two triangles are not hit by both.
    constexpr float kJitterX = 0.0137f, kJitterZ = 0.0291f;
    // Twice the signed area of the triangle seen from above. Near zero it stands upright, no
    // column crosses it at a single height, and the divisions below would blow up.
    const float det = (b.z - d.z) * (a.x - d.x) + (d.x - b.x) * (a.z - d.z);
    if (std::abs(det) < 1e-8f) return;
    const int step = glm::cross(b - a, d - a).y < 0.f ? 1 : -1;
    const Vec3 origin{c.bmin[0], 0.f, c.bmin[2]};
    const Vec3 low = (glm::min(a, glm::min(b, d)) - origin) / c.cs;
    const Vec3 high = (glm::max(a, glm::max(b, d)) - origin) / c.cs;
    // The range is one cell wider on each side to cover truncation and the jitter, then clamped,
    // since triangles may stick out of the tile.
    const int x1 = std::min(c.width - 1, static_cast<int>(high.x) + 1);
    const int z1 = std::min(c.height - 1, static_cast<int>(high.z) + 1);
    for (int z = std::max(0, static_cast<int>(low.z) - 1); z <= z1; ++z) {
        const float pz = c.bmin[2] + (z + 0.5f + kJitterZ) * c.cs;
        for (int x = std::max(0, static_cast<int>(low.x) - 1); x <= x1; ++x) {
            const float px = c.bmin[0] + (x + 0.5f + kJitterX) * c.cs;
            // Barycentric weights of a and b; d gets the rest, 1 - u - v. All three are
            // non-negative inside the triangle, and they also blend the corner heights into the
            // height at this column.
            const float u = ((b.z - d.z) * (px - d.x) + (d.x - b.x) * (pz - d.z)) / det;
            const float v = ((d.z - a.z) * (px - d.x) + (a.x - d.x) * (pz - d.z)) / det;
            if (u >= 0.f && v >= 0.f && u + v <= 1.f)
                visit(x + z * c.width, u * a.y + v * b.y + (1.f - u - v) * d.y, step);
        }
    }
}

template <class Visit>
void ForEachCrossing(const Triangles& tris, const rcConfig& c, Visit visit) {
    const auto& v = tris.vertices;
    const auto& i = tris.indices;
    for (std::size_t t = 0; t + 2 < i.size(); t += 3)
        VisitTriangle(v[i[t]], v[i[t + 1]], v[i[t + 2]], c, visit);
}

struct Crossing {
    float height;
    int step;
};

// Crossings grouped by column (a counting sort), each column sorted bottom up.
std::vector<Crossing> ColumnCrossings(const Triangles& tris, const rcConfig& c,
                                      std::vector<int>& columnStart) {
    // Each count is stored one slot late, so that the running sum leaves the start of a column at
    // its own index. Columns with 2, 0 and 1 crossings give 0, 2, 2, 3, the last being the total.
    columnStart.assign(static_cast<std::size_t>(c.width) * c.height + 1, 0);
    ForEachCrossing(tris, c, [&](int cell, float, int) { ++columnStart[cell + 1]; });
    for (std::size_t i = 1; i < columnStart.size(); ++i) columnStart[i] += columnStart[i - 1];
    std::vector<Crossing> crossings(columnStart.back());
    // A copy serves as write cursors, because the caller still needs the starts unchanged.
    std::vector<int> fill(columnStart.begin(), columnStart.end() - 1);
    // The second walk repeats the arithmetic of the first, so each column receives just as many
    // crossings as were counted for it.
    ForEachCrossing(tris, c, [&](int cell, float y, int step) {
        crossings[fill[cell]++] = {y, step};
    });
    for (std::size_t i = 0; i + 1 < columnStart.size(); ++i)
        std::sort(crossings.begin() + columnStart[i], crossings.begin() + columnStart[i + 1],
                  [](const Crossing& p, const Crossing& q) { return p.height < q.height; });
    return crossings;
}

// Turns a height range into cells above the bottom of the map, rounded outwards and at least one
// cell thick: 0 to 3.1 m with cells of 0.125 m becomes 0 to 25. The filling itself is not
// walkable; the walkable top comes from the surface triangles rasterized afterwards.
void AddSolidSpan(rcContext& ctx, const rcConfig& c, int cell, float from, float to,
                  rcHeightfield& solid) {
    const int bottom = std::clamp(static_cast<int>(std::floor((from - c.bmin[1]) / c.ch)), 0,
                                  RC_SPAN_MAX_HEIGHT - 1);
    const int top = std::clamp(static_cast<int>(std::ceil((to - c.bmin[1]) / c.ch)), bottom + 1,
                               RC_SPAN_MAX_HEIGHT);
    rcAddSpan(&ctx, solid, cell % c.width, cell / c.width, static_cast<unsigned short>(bottom),
              static_cast<unsigned short>(top), RC_NULL_AREA, c.walkableClimb);
}

// Recast rasterizes surfaces only, which would leave a walkable floor inside every closed
// building. The inside of closed, outward-wound meshes is filled as solid instead; a column
// that never comes out again (an open mesh) is left alone.
void FillSolids(rcContext& ctx, const rcConfig& c, const Triangles& tris, rcHeightfield& solid) {
    std::vector<int> columnStart;
    const std::vector<Crossing> crossings = ColumnCrossings(tris, c, columnStart);
    for (int cell = 0; cell < c.width * c.height; ++cell) {
        // Depth counts the solids the column is inside of, so overlapping ones merge. Boxes at 0-3
        // and 2-5 give depths 1, 2, 1, 0 and a single span 0-5.
        int depth = 0;
        float entered = 0.f;
        for (int i = columnStart[cell]; i < columnStart[cell + 1]; ++i) {
            const int before = depth;
            // The floor of 0 swallows an exit without an entry, such as a lone ground plane facing
            // up, which would otherwise cancel the next solid above it.
            depth = std::max(0, depth + crossings[i].step);
            if (before == 0 && depth > 0) entered = crossings[i].height;
            if (before > 0 && depth == 0)
                AddSolidSpan(ctx, c, cell, entered, crossings[i].height, solid);
        }
    }
}

// Null on failure, which BuildTile reports as the failed step.
Heightfield Rasterize(rcContext& ctx, const rcConfig& c, const Triangles& tris,
                      float slopeDegrees) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return nullptr;
    FillSolids(ctx, c, tris, *solid);
    std::vector<unsigned char> areas = TriangleAreas(tris, slopeDegrees);
    // The whole vertex array goes in and the tile's indices pick from it. Taking the first element
    // is valid because BuildTile has already left when the tile has no triangles.
    if (!rcRasterizeTriangles(&ctx, &tris.vertices[0].x, static_cast<int>(tris.vertices.size()),
                              tris.indices.data(), areas.data(), static_cast<int>(areas.size()),
                              *solid, c.walkableClimb))
        return nullptr;
    // The first filter adds floor, on obstacles low enough to step onto; the next two remove it,
    // at drops and under low ceilings. In this order they also judge what the first one added.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    return solid;
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line or two of them
// coincide.
float Turn(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, monotone chain: lower half left to right, then upper half back.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // Where this pass began: the second pass must not pop points of the half already finished.
        const std::size_t floor = hull.size();
        for (Vec2 p : points) {
            // Dropping zero turns removes duplicates too. An upright box needs that: its eight
            // corners fall on four points when seen from above.
            while (hull.size() >= floor + 2 && Turn(hull[hull.size() - 2], hull.back(), p) <= 0.f)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of one half is the first of the other.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// The volume's outline seen from above and its height range.
void MarkVolume(rcContext& ctx, const NavAreaVolume& volume, unsigned char area,
                rcCompactHeightfield& chf) {
    std::vector<Vec2> corners;
    float low = INFINITY, high = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        Vec3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        Vec3 p = volume.center + volume.rotation * (sign * volume.size * 0.5f);
        corners.emplace_back(p.x, p.z);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // Recast wants x, y, z triples, so the second part of each hull point is written as z. The
    // height range is passed separately, which makes the marked space an upright prism around the
    // volume, even for a tilted one.
    std::vector<float> outline;
    for (Vec2 p : ConvexHull(corners)) outline.insert(outline.end(), {p.x, low, p.y});
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), low, high,
                         area, chf);
}

// Cut-outs go in before erosion so agents keep their radius off them too.
void MarkVolumes(rcContext& ctx, const NavMeshBuildInput& input, const NavAreas& areas,
                 bool cutOuts, rcCompactHeightfield& chf) {
    // Called twice by BuildCompact: with cutOuts it handles the not-walkable volumes alone,
    // without it the others alone.
    const NavAreaMask notWalkable = 1u << kNotWalkableBit;
    for (const NavAreaVolume& volume : input.volumes) {
        NavAreaMask mask = areas.GetAreaFromName(volume.area);
        // A mask of 0 or of bit 0 alone has nothing to mark, as AssignFlags gives bit 0 to every
        // polygon.
        if (mask <= 1u || (mask == notWalkable) != cutOuts) continue;
        // Recast stores one small number per cell, so the mask's lowest bit number is used: mask 8
        // becomes area 3, and AssignFlags turns it back into 8.
        int bit = std::countr_zero(mask);
        MarkVolume(ctx, volume, cutOuts ? RC_NULL_AREA : static_cast<unsigned char>(bit), chf);
    }
}

Compact BuildCompact(rcContext& ctx, const rcConfig& c, rcHeightfield& solid,
                     const NavMeshBuildInput& input, const NavAreas& areas) {
    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, solid, *chf))
        return nullptr;
    MarkVolumes(ctx, input, areas, true, *chf);
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
    // Has to precede the regions: Recast never mixes areas in one region, so each polygon ends up
    // with a single area.
    MarkVolumes(ctx, input, areas, false, *chf);
    // The regions grow along the distance field, so it is built first. The border size keeps the
    // tile's margin out of the polygons.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return nullptr;
    return chf;
}

// Average of the polygon's corners in world space. Each polygon takes 2 * nvp entries, corners
// first and neighbours after; unused corners hold RC_MESH_NULL_IDX.
Vec3 PolygonCentre(const rcPolyMesh& mesh, int poly) {
    const unsigned short* p = &mesh.polys[poly * 2 * mesh.nvp];
    Vec3 sum{0.f};
    int n = 0;
    for (; n < mesh.nvp && p[n] != RC_MESH_NULL_IDX; ++n) {
        const unsigned short* v = &mesh.verts[p[n] * 3];
        sum += Vec3{mesh.bmin[0] + v[0] * mesh.cs, mesh.bmin[1] + v[1] * mesh.ch,
                    mesh.bmin[2] + v[2] * mesh.cs};
    }
    return sum / static_cast<float>(std::max(n, 1));
}

// A cell holds one area, but volumes may overlap, so the flags gather the polygon's own area and
// every volume around its centre. Area 3 inside a volume of mask 16 gives 1 + 8 + 16 = 25. Bit 0
// is always set because Detour's default filter passes no polygon with flags 0.
void AssignFlags(rcPolyMesh& mesh, const NavMeshBuildInput& input, const NavAreas& areas) {
    for (int i = 0; i < mesh.npolys; ++i) {
        NavAreaMask flags = 1u;
        if (mesh.areas[i] != RC_WALKABLE_AREA) flags |= 1u << mesh.areas[i];
        const Vec3 centre = PolygonCentre(mesh, i);
        for (const NavAreaVolume& volume : input.volumes)
            if (volume.Contains(centre)) flags |= areas.GetAreaFromName(volume.area);
        mesh.flags[i] = static_cast<unsigned short>(flags & ~(1u << kNotWalkableBit));
    }
}

// Packs one tile into Detour's format; an empty result means Detour refused it.
std::vector<unsigned char> ToDetour(const rcConfig& c, const rcPolyMesh& mesh,
                                    const rcPolyMeshDetail& detail, const NavAgentType& agent,
                                    int tileX, int tileZ) {
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    // Plain floor keeps RC_WALKABLE_AREA, 63, the highest of Detour's 64 area numbers.
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Metres here, not the cell counts of the Recast settings.
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    params.tileX = tileX;
    // Detour lays its tile grid in x and y; its y is the world's z.
    params.tileY = tileZ;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Copied out because Detour's allocation must go back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// A tile's grid: its square of the map plus a border wide enough that polygons at its
// edge see the walls beyond it.
rcConfig TileConfig(const rcConfig& map, int tileX, int tileZ) {
    // The vertical bounds stay those of the map, so heights are counted from the same base in all
    // tiles and match where they meet. For a radius of 0.5 m the border is 2 + 3 = 5 cells and the
    // grid 266 wide; tile 1 then covers 62.75 to 129.25 m from the map's edge instead of 64 to
    // 128.
    rcConfig c = map;
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = kTileCells + 2 * c.borderSize;
    const float size = kTileCells * c.cs, border = c.borderSize * c.cs;
    c.bmin[0] = map.bmin[0] + tileX * size - border;
    c.bmin[2] = map.bmin[2] + tileZ * size - border;
    c.bmax[0] = map.bmin[0] + (tileX + 1) * size + border;
    c.bmax[2] = map.bmin[2] + (tileZ + 1) * size + border;
    return c;
}

// Keeps triangles whose bounds overlap the tile seen from above, so one may go to several tiles.
// Height is not tested: FillSolids needs every face above and below a column to tell inside from
// outside.
Triangles TrianglesIn(const NavMeshBuildInput& input, const rcConfig& c) {
    Triangles out{input.vertices, {}};
    const auto& v = input.vertices;
    const auto& i = input.indices;
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec3 low = glm::min(v[i[t]], glm::min(v[i[t + 1]], v[i[t + 2]]));
        const Vec3 high = glm::max(v[i[t]], glm::max(v[i[t + 1]], v[i[t + 2]]));
        if (high.x < c.bmin[0] || low.x > c.bmax[0] || high.z < c.bmin[2] || low.z > c.bmax[2])
            continue;
        out.indices.insert(out.indices.end(), {i[t], i[t + 1], i[t + 2]});
    }
    return out;
}

struct Tile {
    std::vector<unsigned char> data;  // empty for a tile without floor
    // Names the step for the log. Null with empty data is a valid tile with nothing to stand on.
    const char* failedStep = nullptr;
};

Tile BuildTile(const NavMeshBuildInput& input, const rcConfig& map, int tileX, int tileZ,
               const NavAgentType& agent, const NavAreas& areas) {
    const rcConfig c = TileConfig(map, tileX, tileZ);
    const Triangles tris = TrianglesIn(input, c);
    if (tris.indices.empty()) return {};
    // Logging and timers are off, and each tile has its own context, so threads share none.
    rcContext ctx(false);
    Heightfield solid = Rasterize(ctx, c, tris, agent.slopeDegrees);
    if (!solid) return {{}, "rasterization"};
    Compact chf = BuildCompact(ctx, c, *solid, input, areas);
    // The compact form replaces it; freeing it now lowers the memory held while many tiles are
    // built at once.
    solid.reset();
    if (!chf) return {{}, "regions"};
    Contours contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return {{}, "contours"};
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh))
        return {{}, "polygons"};
    if (mesh->npolys == 0) return {};
    DetailMesh detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail))
        return {{}, "detail"};
    // Recast leaves all flags at 0, so they are filled in before Detour copies them.
    AssignFlags(*mesh, input, areas);
    std::vector<unsigned char> data = ToDetour(c, *mesh, *detail, agent, tileX, tileZ);
    return data.empty() ? Tile{{}, "Detour data"} : Tile{std::move(data), nullptr};
}

// Runs job(0 .. count-1) on every core; where threads cannot be made (a browser build
// without them), the calling thread does it all.
void RunOnAllCores(int count, const std::function<void(int)>& job) {
    // Threads draw the next index from a shared counter, so each job runs once and a slow tile
    // does not hold up the others.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    // One less than the cores, as the caller works too. hardware_concurrency may return 0, which
    // gives -1 and no helpers.
    const int helpers = std::min(count, static_cast<int>(std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> pool;
    try {
        for (int k = 0; k < helpers; ++k) pool.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& t : pool) t.join();
}

// 5 becomes 8, 8 stays 8, and 0 becomes 1.
int NextPowerOfTwo(int n) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(n, 1))));
}

NavMeshData Fail(const NavMeshBuildInput& input, const NavAgentType& agent, const char* step) {
    Log::Error("navigation: the mesh of ", input.source, " for agent type \"", agent.name,
               "\" failed at ", step);
    return {};
}

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavMeshBuildInput& input, const NavAgentType& agent,
                                  const NavAreas& areas) {
    if (!ValidInput(input)) return {};
    float bmin[3], bmax[3];
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), bmin, bmax);
    // 4096 m for an agent of radius 0.5 m; smaller agents have smaller cells and so a smaller
    // limit.
    const float widest = kMaxTilesAcross * kTileCells * CellSize(agent);
    if (bmax[0] - bmin[0] > widest || bmax[2] - bmin[2] > widest) {
        Log::Error("navigation: the geometry of ", input.source, " spans ", bmax[0] - bmin[0],
                   " x ", bmax[2] - bmin[2], " m, more than the ", widest, " m a mesh covers");
        return {};
    }
    const rcConfig map = MakeConfig(agent, bmin, bmax);
    // Rounded up: 600 cells need 3 tiles, the last partly empty.
    const int tilesX = (map.width + kTileCells - 1) / kTileCells;
    const int tilesZ = (map.height + kTileCells - 1) / kTileCells;
    std::vector<Tile> tiles(static_cast<std::size_t>(tilesX) * tilesZ);
    RunOnAllCores(static_cast<int>(tiles.size()), [&](int i) {
        // Row by row: with 3 tiles across, index 7 is tile (1, 2).
        tiles[i] = BuildTile(input, map, i % tilesX, i / tilesX, agent, areas);
    });
    NavMeshData out;
    // The corner of tile (0, 0) without its border, the point TileConfig measures from.
    out.origin = Vec3{bmin[0], bmin[1], bmin[2]};
    out.tileSize = kTileCells * map.cs;
    out.maxTiles = NextPowerOfTwo(static_cast<int>(tiles.size()));
    // Detour's 32-bit polygon references share 22 bits between tile and polygon numbers.
    out.maxPolygonsPerTile = 1 << (22 - std::countr_zero(static_cast<unsigned>(out.maxTiles)));
    // Read only after all threads are joined. Tiles without floor are skipped; the others carry
    // their own grid position, so gaps do not matter.
    for (Tile& tile : tiles) {
        if (tile.failedStep) return Fail(input, agent, tile.failedStep);
        if (!tile.data.empty()) out.tiles.push_back(std::move(tile.data));
    }
    return out.Empty() ? Fail(input, agent, "polygons (nothing walkable)") : out;
}

}  // namespace engine
