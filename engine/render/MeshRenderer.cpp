/*
 * Turns a mesh, its material slots and its object's pose into entries on a render queue. Submit
 * drops a mesh whose bounding sphere is out of view, then chooses by the view: a positive
 * shadowTexel leads to SubmitCaster, otherwise filled slots become instances, with a silhouette if
 * asked for. Both paths hand over whole sub-meshes, or the index ranges from ChunksInView when the
 * mesh has chunks. Submit changes no member, so a new mesh, material or colour counts from the
 * next call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const Material> MeshRenderer::GetMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

void MeshRenderer::SetSeeThrough(bool on, Vec4 colour) {
    seeThrough_ = on;
    seeThroughColour_ = colour;
}

void MeshRenderer::Submit(RenderQueue& queue) const {
    if (!mesh_) return;
    const Mat4 model = GetTransform().WorldMatrix();
    const Vec3 scale = glm::abs(GetTransform().LossyScale());
    // The largest axis scale keeps the sphere around the mesh when it is stretched unevenly, and
    // the absolute value covers mirroring: radius 2 at scale (1, -3, 1) gives 6.
    const float radius = mesh_->BoundsRadius() * std::max({scale.x, scale.y, scale.z});
    if (!queue.InView(Vec3(model * Vec4(mesh_->BoundsCentre(), 1.f)), radius)) return;
    const float scaleUp = std::max({scale.x, scale.y, scale.z});
    if (queue.View().shadowTexel > 0.f) {
        SubmitCaster(queue, model, scaleUp, radius);
        return;
    }
    // The shorter list sets the count, so neither index runs past its end: three sub-meshes with
    // two materials draw sub-meshes 0 and 1.
    const int slots =
        std::min(static_cast<int>(mesh_->SubMeshes().size()), static_cast<int>(materials_.size()));
    for (int i = 0; i < slots; ++i) {
        if (!materials_[i]) continue;
        if (mesh_->Chunks().empty()) {
            queue.AddInstance(*mesh_, i, *materials_[i], model, colour_);
            continue;
        }
        float nearest = 0.f;
        std::vector<SubMesh> ranges = ChunksInView(queue, i, model, scaleUp, nearest);
        // The whole mesh's sphere can be in view while every chunk of this sub-mesh is outside it;
        // such a slot adds no instance.
        if (!ranges.empty())
            queue.AddInstance(*mesh_, i, *materials_[i], model, colour_, std::move(ranges),
                              nearest);
    }
    if (seeThrough_) queue.AddSilhouette(*mesh_, model, seeThroughColour_);
}

// In the sun's depth map a map's mesh is one call, all its materials' chunks together. Unlit
// surfaces give light rather than stop it (glows, beams, lamps), and a thing smaller than a
// texel of the map leaves no shadow worth drawing.
void MeshRenderer::SubmitCaster(RenderQueue& queue, const Mat4& model, float scale,
                                float radius) const {
    if (2.f * radius < queue.View().shadowTexel) return;
    const int slots =
        std::min(static_cast<int>(mesh_->SubMeshes().size()), static_cast<int>(materials_.size()));
    std::vector<SubMesh> ranges;
    for (int i = 0; i < slots; ++i) {
        if (!materials_[i] || !materials_[i]->lit) continue;
        if (mesh_->Chunks().empty()) {
            queue.AddCaster(*mesh_, i, model);
            continue;
        }
        float nearest = 0.f;
        const std::vector<SubMesh> seen = ChunksInView(queue, i, model, scale, nearest);
        ranges.insert(ranges.end(), seen.begin(), seen.end());
    }
    // The ranges may come from several sub-meshes, so the call passes -1 in place of a single
    // sub-mesh index.
    if (!ranges.empty()) queue.AddCaster(*mesh_, -1, model, std::move(ranges));
}

// Nearest first, so what stands behind is mostly rejected by the depth test before it is
// shaded; neighbouring chunks next in that order merge into one range.
std::vector<SubMesh> MeshRenderer::ChunksInView(const RenderQueue& queue, int subMesh,
                                                const Mat4& model, float scale,
                                                float& nearest) const {
    std::vector<std::pair<float, SubMesh>> seen;
    for (const MeshChunk& chunk : mesh_->Chunks()[static_cast<std::size_t>(subMesh)]) {
        const Vec3 centre = Vec3(model * Vec4(chunk.centre, 1.f));
        if (queue.InView(centre, chunk.radius * scale))
            seen.emplace_back(glm::distance(centre, queue.View().position), chunk.range);
    }
    // Stable, so chunks at equal distance keep the mesh's own order, in which adjoining index
    // ranges can still meet and merge.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    nearest = seen.empty() ? 0.f : seen.front().first;
    std::vector<SubMesh> ranges;
    for (const auto& [distance, range] : seen) {
        // Only a range starting exactly where the last one ends is joined: first index 0, count
        // 36, then 36 and 24 become 0 and 60. Met in the opposite order they stay two ranges,
        // which keeps the nearer one first.
        if (!ranges.empty() &&
            ranges.back().firstIndex + ranges.back().indexCount == range.firstIndex)
            ranges.back().indexCount += range.indexCount;
        else
            ranges.push_back(range);
    }
    return ranges;
}

}  // namespace engine
