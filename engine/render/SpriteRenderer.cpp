#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetSeeThrough(bool on, Vec4 colour) {
    seeThrough_ = on;
    seeThroughColour_ = colour;
}

void SpriteRenderer::Submit(RenderQueue& queue) const {
    if (!texture_) return;  // a picture that failed to load shows nothing, not a white square
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat facing = Billboard::Facing(mode_, position, t.Rotation(), queue.View().position,
                                          queue.View().rotation);
    const Vec3 scale = t.LossyScale();
    const Vec3 halfRight = facing * kRight * (0.5f * size_.x * scale.x);
    const Vec3 halfUp = facing * kUp * (0.5f * size_.y * scale.y);
    const Texture& texture = *texture_;
    const Vec4 uv{0.f, 0.f, 1.f, 1.f};
    queue.AddQuad(QuadPass::Cutout, texture, position, halfRight, halfUp, uv, colour_);
    if (seeThrough_)
        queue.AddQuad(QuadPass::SeeThrough, texture, position, halfRight, halfUp, uv,
                      seeThroughColour_);
}

}  // namespace engine
