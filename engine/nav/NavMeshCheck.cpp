/*
 * Walks a serialized mesh in a fixed order and returns a fixed text for the first inconsistency it
 * meets, or null. The grid's numbers are tested first, then the tiles in turn: the header, the
 * total size that header implies, and last the contents of the sections. The order matters,
 * because the later reads do no bounds checks of their own and lean on counts and offsets that the
 * earlier steps have accepted.
 */
#include "engine/nav/NavMeshCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <recastnavigation/DetourNavMesh.h>

namespace engine {
namespace {

constexpr int kMostTiles = 1 << 16;
constexpr int kMostPolygons = 1 << 22;  // what a 32-bit polygon reference leaves room for

// Rounds up to a multiple of four, the padding Detour puts after a section: 13 becomes 16, and 12
// stays 12.
std::int64_t Aligned(std::int64_t size) {
    return (size + 3) & ~std::int64_t{3};
}

// An empty range counts as finite, so a tile without detail vertices passes.
bool Finite(const float* values, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// The sections of a tile in Detour's order, sized from its header as Detour sizes them.
struct Layout {
    // Expects counts that are not negative; Problem rejects the others first. The sums run in 64
    // bits because a count times a record size can pass the range of int, and a wrapped total
    // might happen to match the tile's real size.
    explicit Layout(const dtMeshHeader& h) {
        std::int64_t at = Aligned(sizeof(dtMeshHeader));
        // Hands out the current offset and moves on by the padded size, so the calls below must
        // stay in Detour's order. With 5 vertices, verts takes 60 bytes and polys starts 60 bytes
        // after it.
        const auto take = [&at](std::int64_t bytes) {
            const std::int64_t start = at;
            at += Aligned(bytes);
            return start;
        };
        verts = take(std::int64_t{12} * h.vertCount);
        polys = take(std::int64_t{sizeof(dtPoly)} * h.polyCount);
        // The start of the links is not kept, as nothing here reads them, but their room still
        // shifts the sections that follow.
        take(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
        detailMeshes = take(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
        detailVerts = take(std::int64_t{12} * h.detailVertCount);
        detailTris = take(std::int64_t{4} * h.detailTriCount);
        bvNodes = take(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
        offMeshCons = take(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
        size = at;
    }
    std::int64_t verts, polys, detailMeshes, detailVerts, detailTris, bvNodes, offMeshCons, size;
};

// Checks one tile. It keeps a reference to the bytes, so the vector must outlive it;
// NavMeshProblem uses it as a temporary within one expression.
class TileCheck {
public:
    TileCheck(const std::vector<unsigned char>& tile, int maxPolygons)
        : tile_(tile), maxPolygons_(maxPolygons) {}

    const char* Problem() {
        if (tile_.size() < sizeof(dtMeshHeader)) return "a tile shorter than its header";
        std::memcpy(&h_, tile_.data(), sizeof h_);
        if (h_.magic != DT_NAVMESH_MAGIC || h_.version != DT_NAVMESH_VERSION)
            return "a tile of another format";
        for (int count :
             {h_.polyCount, h_.vertCount, h_.maxLinkCount, h_.detailMeshCount, h_.detailVertCount,
              h_.detailTriCount, h_.bvNodeCount, h_.offMeshConCount, h_.offMeshBase})
            if (count < 0) return "a tile with a negative count";
        if (h_.polyCount > maxPolygons_) return "a tile with more polygons than the grid allows";
        // When a tile is added, Detour ends its list of free links at index maxLinkCount - 1,
        // which with zero links would lie before the array.
        if (h_.maxLinkCount < 1) return "a tile without room for links";
        // Ground polygons come first and off-mesh ones fill the rest. With 10 polygons and
        // offMeshBase 8 there must be exactly 2 connections and at least 8 detail meshes, which is
        // what lets DetailProblem use a ground polygon's index for its detail mesh.
        if (h_.offMeshBase > h_.polyCount || h_.offMeshConCount != h_.polyCount - h_.offMeshBase ||
            h_.detailMeshCount < h_.offMeshBase)
            return "a tile whose polygon counts disagree";
        const Layout layout(h_);
        // Equality, not just enough room: from here on, a record whose index is below its header
        // count lies inside the vector.
        if (layout.size != static_cast<std::int64_t>(tile_.size()))
            return "a tile whose size disagrees with its header";
        if (!Finite(h_.bmin, 3) || !Finite(h_.bmax, 3) || !std::isfinite(h_.bvQuantFactor) ||
            !Finite(At<float>(layout.verts), std::int64_t{3} * h_.vertCount) ||
            !Finite(At<float>(layout.detailVerts), std::int64_t{3} * h_.detailVertCount))
            return "a tile with a coordinate that is not a number";
        if (const char* problem = PolygonProblem(layout)) return problem;
        if (const char* problem = BoundingTreeProblem(layout)) return problem;
        return OffMeshProblem(layout);
    }

private:
    template <class T>
    const T* At(std::int64_t offset) const {
        return reinterpret_cast<const T*>(tile_.data() + offset);
    }
    // Copies the record out, so the bytes need not hold a real T. The index is not checked;
    // callers keep it below the matching header count.
    template <class T>
    T Read(std::int64_t offset, int index) const {
        T value;
        std::memcpy(&value, tile_.data() + offset + sizeof(T) * index, sizeof value);
        return value;
    }

    const char* PolygonProblem(const Layout& layout) const {
        for (int i = 0; i < h_.polyCount; ++i) {
            const auto poly = Read<dtPoly>(layout.polys, i);
            const bool offMesh = i >= h_.offMeshBase;
            if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
                return "a polygon of the wrong kind";
            if (poly.vertCount < (offMesh ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON)
                return "a polygon with a wrong corner count";
            for (int v = 0; v < poly.vertCount; ++v) {
                if (poly.verts[v] >= h_.vertCount) return "a polygon corner past the vertices";
                const unsigned short nei = poly.neis[v];
                // Neighbours are stored as index plus one, with 0 for none: among 10 polygons the
                // value 10 means polygon 9, and 11 is refused. With DT_EXT_LINK set, the value
                // describes an edge on the tile's border instead of a polygon.
                if (!(nei & DT_EXT_LINK) && nei > h_.polyCount)
                    return "a polygon neighbour past the polygons";
            }
            if (offMesh) continue;
            if (const char* problem = DetailProblem(layout, i, poly.vertCount)) return problem;
        }
        return nullptr;
    }

    const char* DetailProblem(const Layout& layout, int index, int corners) const {
        const auto detail = Read<dtPolyDetail>(layout.detailMeshes, index);
        // Both bases are 32-bit values from the tile, so the sums are widened before they can wrap
        // round to a small number.
        if (std::int64_t{detail.vertBase} + detail.vertCount > h_.detailVertCount ||
            std::int64_t{detail.triBase} + detail.triCount > h_.detailTriCount)
            return "a detail mesh past its vertices or triangles";
        // Detour's nearest-point search reads the first detail triangle unchecked.
        if (detail.triCount == 0) return "a polygon without detail triangles";
        // A detail triangle numbers the polygon's own corners first and its extra vertices after
        // them: 4 corners and 2 extra vertices make 0 to 5 valid.
        const int points = corners + detail.vertCount;
        for (int t = 0; t < detail.triCount; ++t) {
            const auto* tri = At<unsigned char>(layout.detailTris) + 4 * (detail.triBase + t);
            if (tri[0] >= points || tri[1] >= points || tri[2] >= points)
                return "a detail triangle past its points";
        }
        return nullptr;
    }

    // An index of -5 at node 3 skips to node 8. With 8 nodes that is allowed, as it ends the walk;
    // with 7 it is refused. The 64-bit subtraction also copes with the smallest int, whose
    // negation would overflow.
    const char* BoundingTreeProblem(const Layout& layout) const {
        for (int n = 0; n < h_.bvNodeCount; ++n) {
            const auto node = Read<dtBVNode>(layout.bvNodes, n);
            // A leaf names a polygon; an inner node's negative index skips its subtree.
            if (node.i >= 0 ? node.i >= h_.polyCount
                            : std::int64_t{n} - std::int64_t{node.i} > h_.bvNodeCount)
                return "a bounding tree node past its range";
        }
        return nullptr;
    }

    const char* OffMeshProblem(const Layout& layout) const {
        for (int c = 0; c < h_.offMeshConCount; ++c) {
            const auto con = Read<dtOffMeshConnection>(layout.offMeshCons, c);
            // The polygon must be one of the off-mesh ones, not just any in the tile. pos holds
            // both end points, three floats each.
            if (con.poly < h_.offMeshBase || con.poly >= h_.polyCount || !Finite(con.pos, 6) ||
                !std::isfinite(con.rad))
                return "an off-mesh link past the polygons";
        }
        return nullptr;
    }

    const std::vector<unsigned char>& tile_;
    int maxPolygons_;
    dtMeshHeader h_{};
};

}  // namespace

const char* NavMeshProblem(const NavMeshData& data) {
    // The finite test is needed beside the comparison: NaN <= 0 is false, so a NaN tile size would
    // otherwise pass.
    if (!std::isfinite(data.origin.x) || !std::isfinite(data.origin.y) ||
        !std::isfinite(data.origin.z) || !std::isfinite(data.tileSize) || data.tileSize <= 0.f)
        return "a grid that is not a number";
    if (data.maxTiles < 1 || data.maxTiles > kMostTiles || data.maxPolygonsPerTile < 1 ||
        data.maxPolygonsPerTile > kMostPolygons ||
        data.tiles.size() > static_cast<std::size_t>(data.maxTiles))
        return "a grid with counts out of range";
    for (const auto& tile : data.tiles)
        if (const char* problem = TileCheck(tile, data.maxPolygonsPerTile).Problem())
            return problem;
    return nullptr;
}

}  // namespace engine
