/*
 * Draws a line of text in the world as camera-facing glyph quads, a dark copy under a coloured
 * one. Submit fades the label by its object's distance, finds the point it stands on, sizes it for
 * the distance to that point and then queues the quads. The point is the object's own position, or
 * higher when a linked picture would otherwise cover it.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// A max below min is raised to min, so the clamp in HeightAt has a valid range. With both 0 the
// label keeps its world size.
void TextLabel::SetScreenHeight(float min, float max) {
    minScreen_ = std::max(min, 0.f);
    maxScreen_ = std::max(max, minScreen_);
}

void TextLabel::SetFade(float start, float end) {
    fadeStart_ = std::max(start, 0.f);
    fadeEnd_ = std::max(end, fadeStart_);
}

// The limits are shares of the screen's height. At distance 10 with tanHalfFov 0.5 the view is 10
// m tall, so limits of 0.02 and 0.05 keep the text between 0.2 m and 0.5 m.
float TextLabel::HeightAt(float distance, float tanHalfFov) const {
    const float height = size_ * GetTransform().LossyScale().y;
    if (maxScreen_ <= 0.f) return height;
    const float picture = 2.f * std::max(distance, 0.01f) * tanHalfFov;  // metres on screen
    return std::clamp(height, minScreen_ * picture, maxScreen_ * picture);
}

// An end of 0 turns fading off. With a fade from 20 to 30, distance 25 gives 0.5.
float TextLabel::OpacityAt(float distance) const {
    if (fadeEnd_ <= 0.f) return 1.f;
    // Equal start and end make a hard cut, which also avoids dividing by zero below.
    if (fadeEnd_ <= fadeStart_) return distance < fadeEnd_ ? 1.f : 0.f;
    return std::clamp((fadeEnd_ - distance) / (fadeEnd_ - fadeStart_), 0.f, 1.f);
}

void TextLabel::StandAbove(const SpriteRenderer* picture) {
    picture_ = picture;
}

Vec3 TextLabel::PointFor(const ViewPoint& view) const {
    const Vec3 own = GetTransform().Position();
    const SpriteRenderer* picture = picture_.Get();
    if (!picture || !picture->IsActiveAndEnabled()) return own;
    const SpriteRenderer::Placement drawn = picture->PlacedFor(view);
    const float halfHeight = glm::length(drawn.halfUp);
    if (halfHeight <= 0.f) return own;
    const Vec3 up = drawn.halfUp / halfHeight;
    // The gap is a fifth of the text's height. If the picture's centre is 1 m above the label's
    // point, its half height 1 m and the text 0.5 m, the lift is 1 + 1 + 0.1 = 2.1 m.
    const float gap = 0.2f * HeightAt(glm::distance(own, view.position), view.tanHalfFov);
    const float lift = glm::dot(drawn.centre + drawn.halfUp - own, up) + gap;
    // The label is only raised, never pulled down to a lower picture.
    return lift > 0.f ? own + up * lift : own;
}

void TextLabel::Submit(RenderQueue& queue) const {
    FontAtlas* fonts = queue.Fonts();
    if (!fonts || text_.empty()) return;
    const Transform& t = GetTransform();
    // Faded out by the object's own distance: a far crowd's labels cost no placing.
    const float opacity = OpacityAt(glm::distance(t.Position(), queue.View().position));
    if (opacity <= 0.f) return;
    const Vec3 position = PointFor(queue.View());
    const float distance = glm::distance(position, queue.View().position);
    const Quat facing = Billboard::Facing(mode_, position, t.Rotation(), queue.View().position,
                                          queue.View().rotation);
    // World metres per font pixel: layout stays in pixels and is scaled by the axes below.
    const float pixel = HeightAt(distance, queue.View().tanHalfFov) / FontAtlas::kPixelHeight;
    const Vec3 right = facing * kRight * pixel;
    const Vec3 up = facing * kUp * pixel;
    const TextLine line = fonts->Layout(text_);
    // A line kept to a screen height stands on its point (above a head), as its height changes.
    const float lift = maxScreen_ > 0.f ? 0.5f * FontAtlas::kPixelHeight : 0.f;
    const Vec2 origin{-0.5f * line.width, fonts->BaselineOffset() + lift};
    // A dark copy a little down and right first, so a name reads against a bright sky.
    const Vec4 colour{Vec3(colour_), colour_.a * opacity};
    const Vec4 shadow{0.f, 0.f, 0.f, 0.6f * colour.a};
    for (const auto& [offset, tint] :
         {std::pair{Vec2(2.f, -2.f), shadow}, std::pair{Vec2(0.f), colour}}) {
        for (const PlacedGlyph& glyph : line.glyphs) {
            const Vec2 centre = origin + offset + 0.5f * (glyph.min + glyph.max);
            const Vec2 half = 0.5f * (glyph.max - glyph.min);
            queue.AddQuad(QuadPass::Text, fonts->AtlasTexture(),
                          position + right * centre.x + up * centre.y, right * half.x, up * half.y,
                          glyph.uv, tint, position);
        }
    }
}

}  // namespace engine
