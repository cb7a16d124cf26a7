/*
 * Gathers one camera's meshes and quads and turns them into draw-ready lists. Begin stores the
 * view, derives its culling planes and empties the lists; the Add calls then file mesh instances
 * into batches through a hash index and quads into one list per pass. Finish sorts both and
 * flattens the quads into a vertex buffer cut into runs. The order Begin, Add, Finish matters:
 * distances are measured from the view Begin stored, and runs exist only after Finish. Batches and
 * quads hold pointers to meshes, materials and textures, which must outlive the drawing.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

namespace engine {

void RenderQueue::Begin(const ViewPoint& view, FontAtlas* fonts, const GroundQuery* ground,
                        PictureAtlas* pictures) {
    view_ = view;
    // The view volume's planes straight from the clip matrix's rows.
    const Mat4& m = view.viewProjection;
    const Vec4 rows[] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    // A point is inside when -w <= x, y, z <= w in clip space, so each axis gives two planes: w +
    // x >= 0 and w - x >= 0 for the first. Both normals point inward.
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
    // Dividing by the normal's length makes a plane's result a distance in world units, which
    // InView can compare with a radius.
    for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
    fonts_ = fonts;
    pictures_ = pictures;
    ground_ = ground;
    batches_.clear();
    silhouettes_.clear();
    batchIndex_.clear();
    silhouetteIndex_.clear();
    for (auto& pass : quads_) pass.clear();
    vertices_.clear();
    runs_.clear();
}

// Finds or creates the batch for a key. The reference points into the vector, so it holds only
// until the next batch is added.
MeshBatch& RenderQueue::BatchFor(std::vector<MeshBatch>& batches, BatchIndex& index,
                                 const Mesh& mesh, int subMesh, const Material* material,
                                 const Mat4& model) {
    // An odd number of negative scale axes flips the winding: scale (-1, 1, 1) gives -1, while
    // (-1, -1, 1) gives 1 and is a mere rotation.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    const BatchKey key = material
                             ? BatchKey{mesh.Id(),     subMesh,          material->texture.get(),
                                        material->lit, material->tiling, mirrored}
                             : BatchKey{mesh.Id(), subMesh, nullptr, false, Vec2(0.f), mirrored};
    // The stored value is the place a new batch is about to take; for a known key try_emplace
    // leaves the old place alone.
    auto [it, added] = index.try_emplace(key, batches.size());
    if (added) batches.push_back({&mesh, subMesh, material, mirrored, {}, {}});
    return batches[it->second];
}

// Errs towards drawing: a sphere just outside a corner of the volume can still pass all six
// planes.
bool RenderQueue::InView(Vec3 centre, float radius) const {
    for (const Vec4& plane : planes_)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void RenderQueue::AddInstance(const Mesh& mesh, int subMesh, const Material& material,
                              const Mat4& model, Vec4 colour, std::vector<SubMesh> ranges,
                              float rangesDistance) {
    MeshBatch& batch = BatchFor(batches_, batchIndex_, mesh, subMesh, &material, model);
    // Ranges were culled for one instance's placement, so a second instance drops them and the
    // batch draws whole. The distance given here lasts only while ranges remain; otherwise Finish
    // measures it anew.
    if (batch.instances.empty()) {
        batch.ranges = std::move(ranges);
        batch.distance = rangesDistance;
    } else {
        batch.ranges.clear();
    }
    batch.instances.push_back({model, colour * material.colour});
}

void RenderQueue::AddCaster(const Mesh& mesh, int subMesh, const Mat4& model,
                            std::vector<SubMesh> ranges) {
    MeshBatch& batch = BatchFor(batches_, batchIndex_, mesh, subMesh, nullptr, model);
    if (batch.instances.empty())
        batch.ranges = std::move(ranges);
    else
        batch.ranges.clear();
    batch.instances.push_back({model, Vec4(1.f)});
}

// Colour is not part of the key, so silhouettes of different colours share a batch.
void RenderQueue::AddSilhouette(const Mesh& mesh, const Mat4& model, Vec4 colour) {
    BatchFor(silhouettes_, silhouetteIndex_, mesh, -1, nullptr, model)
        .instances.push_back({model, colour});
}

void RenderQueue::AddQuad(QuadPass pass, const Texture& texture, Vec3 centre, Vec3 halfRight,
                          Vec3 halfUp, Vec4 uv, Vec4 colour, std::optional<Vec3> sortFrom,
                          int layer) {
    const Vec3 offset = sortFrom.value_or(centre) - view_.position;
    // The squared distance sorts in the same order as the true one and spares a square root.
    Quad quad{&texture, glm::dot(offset, offset), {}};
    const auto l = static_cast<float>(layer);
    quad.corners[0] = {centre - halfRight + halfUp, {uv.x, uv.y}, colour, l};
    quad.corners[1] = {centre + halfRight + halfUp, {uv.z, uv.y}, colour, l};
    quad.corners[2] = {centre + halfRight - halfUp, {uv.z, uv.w}, colour, l};
    quad.corners[3] = {centre - halfRight - halfUp, {uv.x, uv.w}, colour, l};
    quads_[static_cast<int>(pass)].push_back(quad);
}

// llvmpipe and phones test depth before shading: what stands in front drawn first spares the
// shading of what it hides. A chunk is a ground cell, ordered by its centre; an instance by
// the nearest point of its bounds, so a participant right in front of a wall goes first.
void RenderQueue::SortNearestFirst(MeshBatch& batch) const {
    if (!batch.ranges.empty()) return;  // the chunks came nearest first
    const Mesh& mesh = *batch.mesh;
    const auto distance = [&](const InstanceData& instance) {
        const glm::mat3 axes(instance.model);
        // The longest axis keeps the sphere around an unevenly scaled mesh: with scale (1, 2,
        // 0.5), radius 1 and a centre 10 away, the nearest point counts as 8 away. A camera inside
        // the sphere gets 0.
        const float scale =
            std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
        const Vec3 centre = Vec3(instance.model * Vec4(mesh.BoundsCentre(), 1.f));
        return std::max(glm::distance(centre, view_.position) - mesh.BoundsRadius() * scale, 0.f);
    };
    // Each distance is worked out once here, not again in every comparison of the sort.
    std::vector<std::pair<float, InstanceData>> keyed;
    keyed.reserve(batch.instances.size());
    for (const InstanceData& instance : batch.instances)
        keyed.emplace_back(distance(instance), instance);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) batch.instances[i] = keyed[i].second;
    batch.distance = keyed.empty() ? 0.f : keyed.front().first;
}

// Instances are sorted before batches, because a batch without ranges takes its distance from its
// nearest instance. A second call without Begin would append the same quads again.
void RenderQueue::Finish() {
    for (MeshBatch& batch : batches_) SortNearestFirst(batch);
    std::stable_sort(batches_.begin(), batches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return a.distance < b.distance;
    });
    batchIndex_.clear();  // its places no longer hold
    for (int p = 0; p < kQuadPassCount; ++p) {
        auto& quads = quads_[p];
        const auto pass = static_cast<QuadPass>(p);
        const bool ordered = pass == QuadPass::Blended || pass == QuadPass::Text;
        // Blending needs far-to-near; the rest only needs textures together.
        if (ordered)
            std::stable_sort(quads.begin(), quads.end(),
                             [](const Quad& a, const Quad& b) { return a.distance > b.distance; });
        else
            std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
                return a.texture->Id() < b.texture->Id();
            });
        for (const Quad& quad : quads) {
            const int index = static_cast<int>(vertices_.size() / 4);
            // Only neighbours merge. Blended quads with textures A, A, B, A far to near give three
            // runs, starting at quads 0, 2 and 3, since joining the last A to the first two would
            // break the blending order.
            if (runs_.empty() || runs_.back().pass != pass || runs_.back().texture != quad.texture)
                runs_.push_back({pass, quad.texture, index, 0});
            ++runs_.back().quadCount;
            vertices_.insert(vertices_.end(), quad.corners.begin(), quad.corners.end());
        }
    }
}

int RenderQueue::InstanceCount() const {
    int count = 0;
    for (const MeshBatch& batch : batches_) count += static_cast<int>(batch.instances.size());
    return count;
}

}  // namespace engine
