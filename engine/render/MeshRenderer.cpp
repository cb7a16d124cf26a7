#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

void MeshRenderer::SetSeeThrough(bool on, Vec4 colour) {
    seeThrough_ = on;
    seeThroughColour_ = colour;
}

void MeshRenderer::Submit(RenderQueue& queue) const {
    if (!mesh_ || !material_) return;
    const Mat4 model = GetTransform().WorldMatrix();
    const Vec3 scale = glm::abs(GetTransform().LossyScale());
    const float radius = mesh_->BoundsRadius() * std::max({scale.x, scale.y, scale.z});
    if (!queue.InView(Vec3(model * Vec4(mesh_->BoundsCentre(), 1.f)), radius)) return;
    queue.AddInstance(*mesh_, *material_, model, colour_);
    if (seeThrough_) queue.AddSilhouette(*mesh_, model, seeThroughColour_);
}

}  // namespace engine
