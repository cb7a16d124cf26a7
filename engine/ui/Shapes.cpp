/*
 * Builds rounded rectangles as triangles written straight into an ImGui draw list. Outline traces
 * a ring of points, and a shape uses two rings with the same corner centres and point count, so
 * WriteBand can join them index by index. A fill adds a triangle fan inside the inner ring and
 * fades the outer ring to zero alpha; a stroke is the band alone. Both reserve their exact counts
 * first, then write vertices, then indices.
 */
#include "engine/ui/Shapes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

namespace engine {

namespace {

constexpr int kCornerSegments = 8;
constexpr int kOutlinePoints = 4 * (kCornerSegments + 1);

// The outline clockwise on screen (y down) from the top-left corner: each corner's centre
// lies `inset` inside the rectangle and is traced at `radius`.
std::vector<Vec2> Outline(const UiRect& r, float inset, float radius) {
    const Vec2 centres[4] = {{r.min.x + inset, r.min.y + inset},
                             {r.max.x - inset, r.min.y + inset},
                             {r.max.x - inset, r.max.y - inset},
                             {r.min.x + inset, r.max.y - inset}};
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    std::vector<Vec2> points;
    points.reserve(kOutlinePoints);
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 starts at angle pi, pointing left, and ends at 3/2 pi, pointing up on a y-down
        // screen; the next corner begins at the angle where the last one ended.
        const float start = quarter * static_cast<float>(corner + 2);
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + quarter * static_cast<float>(s) / kCornerSegments;
            points.push_back(centres[corner] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
    return points;
}

class Gradient {
public:
    Gradient(const UiRect& r, unsigned top, unsigned bottom)
        : top_(ToVec(top)), bottom_(ToVec(bottom)), y_(r.min.y), height_(r.Height()) {}
    unsigned At(Vec2 p, float alphaScale) const {
        // Points of the outer ring can lie above or below the rectangle; clamping gives them the
        // nearest end colour. A zero height would divide by zero, so it takes the top colour.
        const float t = height_ > 0.f ? glm::clamp((p.y - y_) / height_, 0.f, 1.f) : 0.f;
        Vec4 c = glm::mix(top_, bottom_, t);
        return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
    }

private:
    static Vec4 ToVec(unsigned packed) {
        const ImVec4 c = ImGui::ColorConvertU32ToFloat4(packed);
        return {c.x, c.y, c.z, c.w};
    }
    Vec4 top_;
    Vec4 bottom_;
    float y_;
    float height_;
};

void WriteVertex(ImDrawList& list, Vec2 p, unsigned color) {
    list.PrimWriteVtx(ImVec2(p.x, p.y), list._Data->TexUvWhitePixel, color);
}

// Quads between two outlines of the same point count, as one closed band.
void WriteBand(ImDrawList& list, unsigned first, unsigned secondRing) {
    for (unsigned i = 0; i < kOutlinePoints; ++i) {
        // The last point wraps to point 0, which closes the ring.
        const unsigned next = (i + 1) % kOutlinePoints;
        for (unsigned index : {i, secondRing + i, secondRing + next, i, secondRing + next, next})
            list.PrimWriteIdx(static_cast<ImDrawIdx>(first + index));
    }
}

}  // namespace

void* FlatTexture() {
    static char flat;
    return &flat;
}

void FillRoundedRect(ImDrawList& list, const RoundedRect& shape) {
    const UiRect& r = shape.rect;
    if (r.Empty() || ((shape.top | shape.bottom) & IM_COL32_A_MASK) == 0) return;
    list.PushTextureID(FlatTexture());
    const float half = std::min(r.Width(), r.Height()) * 0.5f;
    const float feather = std::max(shape.feather, 0.f);
    // At least half the feather, so the inner ring can step in by that much: radius 4 with feather
    // 20 becomes 10, giving rings of radius 0 and 20. Half the shorter side still caps it.
    const float radius = glm::clamp(std::max(shape.radius, feather * 0.5f), 0.f, half);
    const std::vector<Vec2> inner = Outline(r, radius, std::max(radius - feather * 0.5f, 0.f));
    const std::vector<Vec2> outer = Outline(r, radius, radius + feather * 0.5f);
    const Gradient gradient(r, shape.top, shape.bottom);

    constexpr int kCoreTriangles = kOutlinePoints - 2;
    // 36 points a ring make 34 core triangles and 36 quads: 318 indices and 72 vertices. The
    // writes below must match these counts.
    list.PrimReserve(kCoreTriangles * 3 + kOutlinePoints * 6, kOutlinePoints * 2);
    // Read after PrimReserve, which may restart the vertex numbering, and before the vertex
    // writes, which advance it.
    const auto first = static_cast<unsigned>(list._VtxCurrentIdx);
    for (Vec2 p : inner) WriteVertex(list, p, gradient.At(p, 1.f));
    for (Vec2 p : outer) WriteVertex(list, p, gradient.At(p, 0.f));
    for (unsigned i = 1; i + 1 < kOutlinePoints; ++i)
        for (unsigned index : {0u, i, i + 1})
            list.PrimWriteIdx(static_cast<ImDrawIdx>(first + index));
    WriteBand(list, first, kOutlinePoints);
    list.PopTextureID();
}

void StrokeRoundedRect(ImDrawList& list, const UiRect& rect, float radius, float width,
                       unsigned color) {
    if (rect.Empty() || width <= 0.f || (color & IM_COL32_A_MASK) == 0) return;
    const float half = std::min(rect.Width(), rect.Height()) * 0.5f;
    const float r = glm::clamp(radius, 0.f, half);
    const std::vector<Vec2> outer = Outline(rect, r, r);
    const std::vector<Vec2> inner = Outline(rect, r, std::max(r - width, 0.f));
    list.PushTextureID(FlatTexture());
    list.PrimReserve(kOutlinePoints * 6, kOutlinePoints * 2);
    const auto first = static_cast<unsigned>(list._VtxCurrentIdx);
    for (Vec2 p : outer) WriteVertex(list, p, color);
    for (Vec2 p : inner) WriteVertex(list, p, color);
    WriteBand(list, first, kOutlinePoints);
    list.PopTextureID();
}

}  // namespace engine
