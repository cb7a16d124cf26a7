#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t));

constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 32768;  // enough for the search across a whole city map

// Steering round neighbours with 22 sampled velocities an agent and frame rather than
// Detour's default 75: crowds of hundreds on a phone, and chasers need no finer dodging.
constexpr dtObstacleAvoidanceParams kAvoidance{
    .velBias = 0.5f,
    .weightDesVel = 2.f,
    .weightCurVel = 0.75f,
    .weightSide = 0.75f,
    .weightToi = 2.5f,
    .horizTime = 2.5f,
    .gridSize = 33,
    .adaptiveDivs = 5,
    .adaptiveRings = 2,
    .adaptiveDepth = 2,
};

// 8 velocities instead of 22, for agents too far off for anyone to see them dodge.
constexpr dtObstacleAvoidanceParams Coarsened(dtObstacleAvoidanceParams params) {
    params.adaptiveDivs = 7;
    params.adaptiveRings = 1;
    params.adaptiveDepth = 1;
    return params;
}
constexpr dtObstacleAvoidanceParams kCoarse = Coarsened(kAvoidance);

dtQueryFilter FilterFor(NavAreaMask mask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(mask & kAllAreas));
    filter.setExcludeFlags(0);
    return filter;
}

Vec3 At(const float* p) {
    return {p[0], p[1], p[2]};
}

// The tint of the highest area a polygon belongs to.
Vec4 AreaColor(unsigned short flags) {
    static constexpr std::array<Vec4, 8> kPalette{
        Vec4{0.f, 0.6f, 0.9f, 0.4f},    Vec4{0.5f, 0.5f, 0.5f, 0.4f},
        Vec4{0.2f, 0.85f, 0.3f, 0.45f}, Vec4{0.95f, 0.8f, 0.1f, 0.45f},
        Vec4{0.9f, 0.3f, 0.8f, 0.45f},  Vec4{0.9f, 0.45f, 0.1f, 0.45f},
        Vec4{0.4f, 0.3f, 0.95f, 0.45f}, Vec4{0.1f, 0.9f, 0.8f, 0.45f}};
    int bit = flags ? 15 - std::countl_zero(static_cast<std::uint16_t>(flags)) : 0;
    return kPalette[bit % kPalette.size()];
}

Vec3 DetailVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail,
                  unsigned char index) {
    if (index < poly.vertCount) return At(&tile.verts[poly.verts[index] * 3]);
    return At(&tile.detailVerts[(detail.vertBase + index - poly.vertCount) * 3]);
}

void AddPolygon(const dtMeshTile& tile, int index, NavDebugGeometry& out) {
    const dtPoly& poly = tile.polys[index];
    const dtPolyDetail& detail = tile.detailMeshes[index];
    const Vec4 color = AreaColor(poly.flags);
    for (int t = 0; t < detail.triCount; ++t) {
        const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
        out.triangles.push_back({DetailVertex(tile, poly, detail, tri[0]),
                                 DetailVertex(tile, poly, detail, tri[1]),
                                 DetailVertex(tile, poly, detail, tri[2]), color});
    }
    const Vec3 lift{0.f, 0.03f, 0.f};
    for (int e = 0; e < poly.vertCount; ++e) {
        const bool border = poly.neis[e] == 0;
        if (!border && poly.neis[e] - 1 < index) continue;  // shared edges once
        out.lines.push_back({At(&tile.verts[poly.verts[e] * 3]) + lift,
                             At(&tile.verts[poly.verts[(e + 1) % poly.vertCount] * 3]) + lift,
                             border ? Vec4{0.f, 0.1f, 0.2f, 1.f} : Vec4{Vec3{color}, 0.8f}});
    }
}

// A moving agent goes on to the same target; one whose search was under way asks again.
void CopyTarget(const dtCrowdAgent& from, dtCrowd& crowd, int index) {
    switch (from.targetState) {
        case DT_CROWDAGENT_TARGET_VELOCITY:
            crowd.requestMoveVelocity(index, from.targetPos);
            return;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            crowd.requestMoveTarget(index, from.targetRef, from.targetPos);
            return;
        default:
            break;
    }
    dtCrowdAgent& to = *crowd.getEditableAgent(index);
    to.targetState = from.targetState;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
}

}  // namespace

void NavMesh::Free::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMesh::Free::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavMesh::Free::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(const NavMeshData& data, const NavAgentType& agent) {
    std::unique_ptr<NavMesh> out(new NavMesh(agent));
    out->mesh_.reset(dtAllocNavMesh());
    out->query_.reset(dtAllocNavMeshQuery());
    out->crowd_.reset(dtAllocCrowd());
    if (!out->mesh_ || !out->query_ || !out->crowd_ || data.Empty()) return nullptr;
    dtNavMeshParams params{};
    dtVcopy(params.orig, &data.origin.x);
    params.tileWidth = params.tileHeight = data.tileSize;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolygonsPerTile;
    if (dtStatusFailed(out->mesh_->init(&params))) return nullptr;
    for (const std::vector<unsigned char>& tile : data.tiles)
        if (!out->AddTile(tile)) return nullptr;
    if (dtStatusFailed(out->query_->init(out->mesh_.get(), kQueryNodes)) ||
        !out->crowd_->init(kInitialCrowdSize, agent.radius, out->mesh_.get()))
        return nullptr;
    out->crowd_->setObstacleAvoidanceParams(kFineAvoidance, &kAvoidance);
    out->crowd_->setObstacleAvoidanceParams(kCoarseAvoidance, &kCoarse);
    return out;
}

bool NavMesh::AddTile(const std::vector<unsigned char>& tile) {
    auto* copy =
        tile.empty() ? nullptr : static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, tile.data(), tile.size());
    const dtStatus status =
        mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) dtFree(copy);  // not taken over by a failed add
    return dtStatusSucceed(status);
}

int NavMesh::AddAgent(Vec3 position, const dtCrowdAgentParams& params) {
    const int index = crowd_->addAgent(&position.x, &params);
    if (index >= 0 || !GrowCrowd()) return index;
    return crowd_->addAgent(&position.x, &params);
}

int NavMesh::CrowdCapacity() const {
    return crowd_->getAgentCount();
}

// A crowd of twice the size with every agent at the same index, where it was, going where
// it went: a place-holder fills each free slot while the agents are added in order.
bool NavMesh::GrowCrowd() {
    const int count = crowd_->getAgentCount();
    std::unique_ptr<dtCrowd, Free> grown(dtAllocCrowd());
    if (!grown || !grown->init(count * 2, agent_.radius, mesh_.get())) {
        Log::Error("navigation: no memory to grow the crowd of \"", agent_.name, "\" past ", count,
                   " agents");
        return false;
    }
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        grown->setObstacleAvoidanceParams(i, crowd_->getObstacleAvoidanceParams(i));
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent& from = *crowd_->getAgent(i);
        if (grown->addAgent(from.npos, &from.params) != i) return false;
        if (!from.active) continue;
        dtCrowdAgent& to = *grown->getEditableAgent(i);
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                                from.corridor.getPathCount());
        to.state = from.state;
        to.partial = from.partial;
        to.topologyOptTime = from.topologyOptTime;
        to.desiredSpeed = from.desiredSpeed;
        dtVcopy(to.npos, from.npos);
        dtVcopy(to.vel, from.vel);
        dtVcopy(to.dvel, from.dvel);
        dtVcopy(to.nvel, from.nvel);
        CopyTarget(from, *grown, i);
    }
    for (int i = 0; i < count; ++i)
        if (!crowd_->getAgent(i)->active) grown->removeAgent(i);
    crowd_ = std::move(grown);
    Log::Info("navigation: the crowd of \"", agent_.name, "\" grew to ", count * 2, " agents");
    return true;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

Vec3 NavMesh::Reach() const {
    const float across = std::max(agent_.radius * 2.f, 1.f);
    return {across, agent_.height, across};
}

std::uint32_t NavMesh::NearestPolygon(Vec3 point, Vec3& onMesh) const {
    const dtQueryFilter filter = FilterFor(kAllAreas);
    const Vec3 reach = Reach();
    dtPolyRef ref = 0;
    query_->findNearestPoly(&point.x, &reach.x, &filter, &ref, &onMesh.x);
    return ref;
}

// How near Detour ranks a polygon's nearest point: straight-line, except that a point over
// the polygon is as near as its height above it less the climb (squared, as Detour keeps it).
float NavMesh::NearnessRank(std::uint32_t ref, Vec3 point, Vec3 nearest, bool over) const {
    if (!over) return glm::dot(point - nearest, point - nearest);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    const float above = std::max(std::abs(point.y - nearest.y) - tile->header->walkableClimb, 0.f);
    return above * above;
}

// The whole box of `maxDistance` is searched only when narrower columns of its full height
// fail: every polygon outside a column of half-width w is more than w away across, so a
// nearest one ranked within w of the point is the one the whole box would give, the same
// polygon and point (Detour visits the polygons of a smaller box in the same order). One
// ranked farther, r, is beaten only inside a column of r: that column is searched next.
std::optional<NavMeshHit> NavMesh::SamplePosition(Vec3 point, float maxDistance,
                                                  NavAreaMask mask) const {
    for (const Sample& kept : samples_)
        if (kept.point == point && kept.maxDistance == maxDistance && kept.mask == mask)
            return kept.hit;
    Sample& sample = samples_[nextSample_];
    nextSample_ = (nextSample_ + 1) % samples_.size();
    sample = {point, maxDistance, mask, Search(point, maxDistance, mask)};
    return sample.hit;
}

std::optional<NavMeshHit> NavMesh::Search(Vec3 point, float maxDistance, NavAreaMask mask) const {
    constexpr float kFirstColumn = 2.f;
    constexpr float kColumnGrowth = 4.f;  // while a column holds no polygon at all
    constexpr float kRounding = 0.01f;    // the box's edges are rounded to floats
    const dtQueryFilter filter = FilterFor(mask);
    dtPolyRef ref = 0;
    Vec3 nearest{0.f};
    for (float column = kFirstColumn;;) {
        const bool whole = !(column < maxDistance);  // a NaN distance too: one search, as ever
        const Vec3 extents = whole ? Vec3(maxDistance) : Vec3(column, maxDistance, column);
        bool over = false;
        ref = 0;
        query_->findNearestPoly(&point.x, &extents.x, &filter, &ref, &nearest.x, &over);
        if (whole) break;
        if (!ref) {
            column *= kColumnGrowth;
            continue;
        }
        const float rank = std::sqrt(NearnessRank(ref, point, nearest, over));
        if (rank < column - kRounding) break;
        column = rank + 2.f * kRounding;
    }
    if (!ref || glm::distance(point, nearest) > maxDistance) return std::nullopt;
    unsigned short flags = 0;
    mesh_->getPolyFlags(ref, &flags);
    return NavMeshHit{nearest, glm::distance(point, nearest), flags};
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to, NavAreaMask mask) const {
    const dtQueryFilter filter = FilterFor(mask);
    const Vec3 reach = Reach();
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start{0.f}, end{0.f};
    query_->findNearestPoly(&from.x, &reach.x, &filter, &startRef, &start.x);
    query_->findNearestPoly(&to.x, &reach.x, &filter, &endRef, &end.x);
    NavPath path;
    if (!startRef || !endRef) return path;
    path.polygons.resize(kMaxPathPolygons);
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter,
                                        path.polygons.data(), &count, kMaxPathPolygons)) ||
        count == 0) {
        path.polygons.clear();
        return path;
    }
    path.polygons.resize(count);
    path.status = path.polygons.back() == endRef ? NavPathStatus::Complete : NavPathStatus::Partial;
    if (path.status == NavPathStatus::Partial)
        query_->closestPointOnPoly(path.polygons.back(), &to.x, &end.x, nullptr);
    std::vector<Vec3> corners(kMaxCorners);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, path.polygons.data(), count, &corners[0].x, nullptr,
                             nullptr, &cornerCount, kMaxCorners);
    corners.resize(cornerCount);
    path.corners = std::move(corners);
    return path;
}

float NavMesh::PathLength(Vec3 from, Vec3 to, const std::uint32_t* polygons, int count) const {
    std::vector<Vec3> corners(kMaxCorners);
    int cornerCount = 0;
    query_->findStraightPath(&from.x, &to.x, polygons, count, &corners[0].x, nullptr, nullptr,
                             &cornerCount, kMaxCorners);
    float length = 0.f;
    Vec3 previous = from;
    for (int i = 0; i < cornerCount; ++i) {
        length += glm::distance(previous, corners[i]);
        previous = corners[i];
    }
    return length;
}

// The first corners of a straight path are those of the whole one, and their distances are
// summed in the same order: a sum past `length` already is the answer.
bool NavMesh::PathLonger(Vec3 from, Vec3 to, const std::uint32_t* polygons, int count,
                         float length) const {
    constexpr int kFirstCorners = 8;
    std::array<Vec3, kFirstCorners> corners;
    int cornerCount = 0;
    const dtStatus status = query_->findStraightPath(&from.x, &to.x, polygons, count, &corners[0].x,
                                                     nullptr, nullptr, &cornerCount, kFirstCorners);
    float sum = 0.f;
    Vec3 previous = from;
    for (int i = 0; i < cornerCount; ++i) {
        sum += glm::distance(previous, corners[i]);
        previous = corners[i];
    }
    if (sum > length || !dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return sum > length;
    return PathLength(from, to, polygons, count) > length;
}

NavDebugGeometry NavMesh::DebugGeometry() const {
    NavDebugGeometry out;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i)
            if (tile->polys[i].getType() == DT_POLYTYPE_GROUND) AddPolygon(*tile, i, out);
    }
    return out;
}

}  // namespace engine
