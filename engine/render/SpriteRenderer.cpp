#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/PictureAtlas.h"

namespace engine {

void SpriteRenderer::SetSeeThrough(bool on, Vec4 colour) {
    seeThrough_ = on;
    seeThroughColour_ = colour;
}

void SpriteRenderer::SetMinScreenHeight(float share) {
    minScreen_ = std::max(share, 0.f);
}

float SpriteRenderer::GrowthAt(float distance, float tanHalfFov) const {
    const float height = size_.y * GetTransform().LossyScale().y;
    if (minScreen_ <= 0.f || height <= 0.f) return 1.f;
    const float picture = 2.f * std::max(distance, 0.01f) * tanHalfFov;  // metres on screen
    return std::max(1.f, minScreen_ * picture / height);
}

SpriteRenderer::Placement SpriteRenderer::PlacedFor(const ViewPoint& view) const {
    const Transform& t = GetTransform();
    const Quat facing =
        Billboard::Facing(mode_, t.Position(), t.Rotation(), view.position, view.rotation);
    const Vec3 scale = t.LossyScale();
    const float growth = GrowthAt(glm::distance(t.Position(), view.position), view.tanHalfFov);
    Placement placed;
    placed.halfRight = facing * kRight * (0.5f * size_.x * scale.x * growth);
    placed.halfUp = facing * kUp * (0.5f * size_.y * scale.y * growth);
    // Grown about the bottom edge: the centre rises by the added half height.
    placed.centre = t.Position() + placed.halfUp * (1.f - 1.f / growth);
    return placed;
}

void SpriteRenderer::Submit(RenderQueue& queue) const {
    if (!texture_) return;  // a picture that failed to load shows nothing, not a white square
    const Placement placed = PlacedFor(queue.View());
    // In the atlas every face draws in one call with the others.
    PictureAtlas* atlas = queue.Pictures();
    const std::optional<int> layer = atlas ? atlas->LayerOf(texture_) : std::nullopt;
    const Texture& texture = layer ? *atlas->Pictures() : *texture_;
    const Vec4 uv{0.f, 0.f, 1.f, 1.f};
    queue.AddQuad(QuadPass::Cutout, texture, placed.centre, placed.halfRight, placed.halfUp, uv,
                  colour_, std::nullopt, layer.value_or(0));
    if (seeThrough_)
        queue.AddQuad(QuadPass::SeeThrough, texture, placed.centre, placed.halfRight, placed.halfUp,
                      uv, seeThroughColour_, std::nullopt, layer.value_or(0));
}

}  // namespace engine
