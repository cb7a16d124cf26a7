#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSeeThrough(bool on, Vec4 colour) {
    seeThrough_ = on;
    seeThroughColour_ = colour;
}

void MeshRenderer::Submit(RenderQueue& queue) const {
    if (!mesh_ || !material_) return;
    const Mat4 model = GetTransform().WorldMatrix();
    queue.AddInstance(*mesh_, *material_, model, colour_);
    if (seeThrough_) queue.AddSilhouette(*mesh_, model, seeThroughColour_);
}

}  // namespace engine
