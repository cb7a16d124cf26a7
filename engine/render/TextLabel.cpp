#include "engine/render/TextLabel.h"

#include "engine/render/FontAtlas.h"

namespace engine {

void TextLabel::Submit(RenderQueue& queue) const {
    FontAtlas* fonts = queue.Fonts();
    if (!fonts || text_.empty()) return;
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat facing = Billboard::Facing(mode_, position, t.Rotation(), queue.View().position,
                                          queue.View().rotation);
    const float pixel = size_ * t.LossyScale().y / FontAtlas::kPixelHeight;
    const Vec3 right = facing * kRight * pixel;
    const Vec3 up = facing * kUp * pixel;
    const TextLine line = fonts->Layout(text_);
    const Vec2 origin{-0.5f * line.width, fonts->BaselineOffset()};
    // A dark copy a little down and right first, so a name reads against a bright sky.
    const Vec4 shadow{0.f, 0.f, 0.f, 0.6f * colour_.a};
    for (const auto& [offset, colour] :
         {std::pair{Vec2(2.f, -2.f), shadow}, std::pair{Vec2(0.f), colour_}}) {
        for (const PlacedGlyph& glyph : line.glyphs) {
            const Vec2 centre = origin + offset + 0.5f * (glyph.min + glyph.max);
            const Vec2 half = 0.5f * (glyph.max - glyph.min);
            queue.AddQuad(QuadPass::Text, fonts->AtlasTexture(),
                          position + right * centre.x + up * centre.y, right * half.x, up * half.y,
                          glyph.uv, colour, position);
        }
    }
}

}  // namespace engine
