#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <imgui.h>

#include "engine/ui/Shapes.h"

namespace engine {

namespace {

ImVec2 ToIm(Vec2 v) {
    return {v.x, v.y};
}

// GuiRenderer reads a texture id as the render layer's Texture, never writing it; without a
// picture the colour alone is drawn. ImGui's handle is a plain pointer, hence the cast.
ImTextureID TextureOf(const Sprite& sprite) {
    return sprite.texture ? const_cast<Texture*>(sprite.texture.get()) : FlatTexture();
}

// Without a texture, the white texel of the font atlas (drawn flat, it is never sampled).
Vec2 UvMin(const Sprite& sprite) {
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    return sprite.texture ? sprite.uvMin : Vec2(white.x, white.y);
}
Vec2 UvMax(const Sprite& sprite) {
    return sprite.texture ? sprite.uvMax : UvMin(sprite);
}

// Where the ray from the centre at `radians` (clockwise from up) leaves the rectangle.
Vec2 EdgePoint(const UiRect& r, float radians) {
    const Vec2 d(std::sin(radians), -std::cos(radians));
    const Vec2 half = r.Size() * 0.5f;
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.Center() + d * std::min(tx, ty);
}

}  // namespace

UiRect Image::Fitted(UiRect rect) const {
    const Texture* texture = sprite_.texture.get();
    if (!preserveAspect_ || !texture || rect.Empty()) return rect;
    const Vec2 span =
        glm::abs(sprite_.uvMax - sprite_.uvMin) *
        Vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    if (span.x <= 0.f || span.y <= 0.f) return rect;
    const float scale = std::min(rect.Width() / span.x, rect.Height() / span.y);
    const Vec2 half = span * scale * 0.5f;
    return {rect.Center() - half, rect.Center() + half};
}

void Image::Draw(const DrawContext& context) const {
    const unsigned color = PackedColor(context.alpha);
    UiRect r = Fitted(context.rect);
    Vec2 uvMin = UvMin(sprite_);
    Vec2 uvMax = UvMax(sprite_);
    if (fill_ == FillMethod::Radial360) return DrawRadial(context, r, color);
    if (fill_ == FillMethod::Horizontal) {
        r.max.x = r.min.x + r.Width() * fillAmount_;
        uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fillAmount_;
    } else if (fill_ == FillMethod::Vertical) {
        // Fills upwards: the bottom stays, the top comes down.
        r.min.y = r.max.y - r.Height() * fillAmount_;
        uvMin.y = uvMax.y - (uvMax.y - uvMin.y) * fillAmount_;
    }
    if (!sprite_.texture &&
        (cornerRadius_ > 0.f || bottomColor_ || shadow_.color.a > 0.f || border_.width > 0.f))
        return DrawShape(context, r);
    if (r.Empty()) return;
    context.list.AddImage(TextureOf(sprite_), ToIm(r.min), ToIm(r.max), ToIm(uvMin), ToIm(uvMax),
                          color);
}

// The shadow and the border follow the whole rectangle; a fill clips only the face.
void Image::DrawShape(const DrawContext& context, UiRect filled) const {
    const float ppu = context.pixelsPerUnit;
    const UiRect& whole = context.rect;
    const float radius = cornerRadius_ * ppu;
    ImDrawList& list = context.list;
    if (shadow_.color.a > 0.f) {
        const Vec2 offset(shadow_.offset.x * ppu, -shadow_.offset.y * ppu);
        const float spread = shadow_.spread * ppu;
        const unsigned color = Packed(shadow_.color, context.alpha);
        FillRoundedRect(list, {{whole.min + offset - spread, whole.max + offset + spread},
                               radius + spread,
                               std::max(shadow_.softness * ppu, 1.f),
                               color,
                               color});
    }
    if (!filled.Empty()) {
        const bool clipped = fill_ != FillMethod::None && fillAmount_ < 1.f;
        if (clipped)
            list.PushClipRect(ImVec2(filled.min.x, filled.min.y),
                              ImVec2(filled.max.x, filled.max.y), true);
        FillRoundedRect(list, {whole, radius, 1.f, PackedColor(context.alpha),
                               Packed(bottomColor_.value_or(Color()), context.alpha)});
        if (clipped) list.PopClipRect();
    }
    if (border_.width > 0.f)
        StrokeRoundedRect(list, whole, radius, border_.width * ppu,
                          Packed(border_.color, context.alpha));
}

void Image::DrawRadial(const DrawContext& context, UiRect r, unsigned color) const {
    if (fillAmount_ <= 0.f) return;
    const float pi = std::numbers::pi_v<float>;
    const float end = fillAmount_ * 2.f * pi;
    const float corner = std::atan2(r.Width(), r.Height());
    // The outline between corners is straight, so corners and both ends are enough.
    std::vector<float> angles{0.f};
    for (float a : {corner, pi - corner, pi + corner, 2.f * pi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);

    const Vec2 uvMin = UvMin(sprite_);
    const Vec2 uvMax = UvMax(sprite_);
    auto uvAt = [&](Vec2 p) { return uvMin + (uvMax - uvMin) * ((p - r.min) / r.Size()); };
    ImDrawList& list = context.list;
    list.PushTextureID(TextureOf(sprite_));
    const int triangles = static_cast<int>(angles.size()) - 1;
    list.PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        for (Vec2 p : {r.Center(), EdgePoint(r, angles[i]), EdgePoint(r, angles[i + 1])}) {
            const auto index = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
            list.PrimWriteVtx(ToIm(p), ToIm(uvAt(p)), color);
            list.PrimWriteIdx(index);
        }
    }
    list.PopTextureID();
}

}  // namespace engine
