/*
 * Prepares the font atlas for outlines and turns glyph quads into quads that use it.
 * WriteDistances runs on a built atlas before its pixels are uploaded, giving each glyph's
 * surroundings a distance to the ink through two passes of Envelope, columns then rows. Widen
 * later enlarges quads and hides the outline's width in their u coordinate, and the fragment
 * shader takes it out again. Widen and the shader must agree on kTagStride, kWidthSteps and
 * kReach, so the shader text is built from the same constants.
 */
#include "engine/ui/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "engine/ui/Fonts.h"

namespace engine::GlyphOutline {

namespace {

// A marked quad's u is moved by kTagStride times its width in 1/kWidthSteps pixels: a grown
// glyph's own u stays within (-1, 3), so the shader recovers both from the sum.
constexpr float kTagStride = 4.f;
// A width of 1.5 pixels is 24 steps and moves u by 96; the shader's floor((u + 1) / 4) gives 24
// again, and 24 / 16 is 1.5.
constexpr float kWidthSteps = 16.f;
// Stands for no ink. It is finite because subtracting two infinite costs in Envelope would give
// NaN.
constexpr double kFar = 1e20;

// Squared distances along one row or column to the nearest zero of `f` (squared costs), by
// the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void Envelope(const std::vector<double>& f, std::vector<double>& out) {
    // The input must hold at least one value, since vertex[0] is set unconditionally;
    // WriteDistances passes on only windows with a positive width and height.
    const int n = static_cast<int>(f.size());
    std::vector<int> vertex(n);
    std::vector<double> bound(n + 1);
    // Parabola vertex[k] is the lowest one between bound[k] and bound[k + 1], and k is the last
    // one kept.
    int k = 0;
    vertex[0] = 0;
    bound[0] = -kFar;
    bound[1] = kFar;
    for (int q = 1; q < n; ++q) {
        double s = 0.0;
        for (;;) {
            const int v = vertex[k];
            // Where the parabolas rooted at v and q cross. With equal costs at 0 and 4 this is 16
            // / 8 = 2, halfway.
            s = ((f[q] + double(q) * q) - (f[v] + double(v) * v)) / (2.0 * (q - v));
            // A crossing at or before the start of the last parabola's range means that it is
            // nowhere the lowest, so it is dropped and the one before is tried.
            if (s > bound[k] || k == 0) break;
            --k;
        }
        ++k;
        vertex[k] = q;
        bound[k] = s;
        bound[k + 1] = kFar;
    }
    k = 0;
    out.resize(n);
    for (int q = 0; q < n; ++q) {
        while (bound[k + 1] < q) ++k;
        const double d = q - vertex[k];
        out[q] = d * d + f[vertex[k]];
    }
}

// Texel bounds in the atlas; x1 and y1 are exclusive.
struct Window {
    int x0, y0, x1, y1;
};

// Distances from the ink in `window` (alpha at least half), written as red where they come
// nearer than what is there: neighbouring windows overlap by their gap's middle.
void WriteWindow(unsigned char* rgba, int stride, const Window& w) {
    const int width = w.x1 - w.x0;
    const int height = w.y1 - w.y0;
    auto alpha = [&](int x, int y) { return rgba[((w.y0 + y) * stride + w.x0 + x) * 4 + 3]; };
    std::vector<double> squared(static_cast<std::size_t>(width) * height);
    std::vector<double> line, out;
    for (int x = 0; x < width; ++x) {
        line.resize(height);
        for (int y = 0; y < height; ++y) line[y] = alpha(x, y) >= 128 ? 0.0 : kFar;
        Envelope(line, out);
        for (int y = 0; y < height; ++y) squared[y * width + x] = out[y];
    }
    // The column pass left squared vertical distances. Using them as costs along each row adds the
    // squared horizontal part, which gives the full squared distance.
    for (int y = 0; y < height; ++y) {
        line.assign(squared.begin() + y * width, squared.begin() + (y + 1) * width);
        Envelope(line, out);
        for (int x = 0; x < width; ++x) {
            // From the nearest inked centre to the edge between, half a texel; a texel the
            // edge crosses says by its coverage how far in it lies.
            const float a = alpha(x, y) / 255.f;
            // With the nearest inked centre 3 texels away, d is 2.5 and red becomes 1 - 2.5 / 10 =
            // 0.75, stored as 191.
            float d = a >= 0.5f ? 0.f : static_cast<float>(std::sqrt(out[x])) - 0.5f;
            if (a > 0.f) d = std::min(d, 0.5f - a);
            const float near = std::clamp(1.f - std::max(d, 0.f) / kReach, 0.f, 1.f);
            unsigned char& red = rgba[((w.y0 + y) * stride + w.x0 + x) * 4];
            red = std::max(red, static_cast<unsigned char>(std::lround(near * 255.f)));
        }
    }
}

}  // namespace

void WriteDistances(ImFontAtlas& atlas) {
    unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&rgba, &width, &height);
    if (!rgba) return;
    // The RGBA conversion fills red with 255, and WriteWindow only ever raises a value, so it must
    // start from 0.
    for (int i = 0; i < width * height; ++i) rgba[i * 4] = 0;
    for (const ImFont* font : atlas.Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            if (!glyph.Visible) continue;
            // Texture coordinates are turned back into texels and grown by the reach, clamped so
            // that a glyph near the atlas's border stays inside the pixels.
            const Window w{
                std::max(static_cast<int>(std::lround(glyph.U0 * width)) - kReach, 0),
                std::max(static_cast<int>(std::lround(glyph.V0 * height)) - kReach, 0),
                std::min(static_cast<int>(std::lround(glyph.U1 * width)) + kReach, width),
                std::min(static_cast<int>(std::lround(glyph.V1 * height)) + kReach, height)};
            if (w.x1 > w.x0 && w.y1 > w.y0) WriteWindow(rgba, width, w);
        }
    }
}

bool Fits(float width, float size) {
    if (size <= 0.f || width <= 0.f) return false;
    // An outline of 2 pixels at size 32 needs (2 + 1) * 2 = 6 texels and fits the limit of 9; at
    // size 16 it needs 12 and does not.
    const float texelsPerPixel = Fonts::kBakedPixelSize / size;
    return (width + 1.f) * texelsPerPixel <= kReach - 1.f;
}

void Widen(ImDrawList& list, int firstVertex, float width) {
    // One pixel more than the outline, to leave room for its faded edge.
    const float grow = width + 1.f;
    // At least one step, because a tag of zero would make the shader draw a plain glyph.
    const float tag = kTagStride * std::max(std::round(width * kWidthSteps), 1.f);
    for (int q = firstVertex; q + 3 < list.VtxBuffer.Size; q += 4) {
        ImDrawVert* v = &list.VtxBuffer[q];
        ImVec2 lo = v[0].pos, hi = v[0].pos, uvLo = v[0].uv, uvHi = v[0].uv;
        // Finds the corners by position, so the order of the four vertices does not matter.
        for (int i = 1; i < 4; ++i) {
            if (v[i].pos.x < lo.x) lo.x = v[i].pos.x, uvLo.x = v[i].uv.x;
            if (v[i].pos.y < lo.y) lo.y = v[i].pos.y, uvLo.y = v[i].uv.y;
            if (v[i].pos.x > hi.x) hi.x = v[i].pos.x, uvHi.x = v[i].uv.x;
            if (v[i].pos.y > hi.y) hi.y = v[i].pos.y, uvHi.y = v[i].uv.y;
        }
        // A quad without area would divide by zero below.
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        // The texture coordinates grow in proportion, so the glyph keeps its size inside the
        // larger quad.
        const float du = grow * (uvHi.x - uvLo.x) / (hi.x - lo.x);
        const float dv = grow * (uvHi.y - uvLo.y) / (hi.y - lo.y);
        for (int i = 0; i < 4; ++i) {
            const float sx = v[i].pos.x == lo.x ? -1.f : 1.f;
            const float sy = v[i].pos.y == lo.y ? -1.f : 1.f;
            v[i].pos.x += sx * grow;
            v[i].pos.y += sy * grow;
            // All four corners get the same tag, so it stays constant across the quad.
            v[i].uv.x += sx * du + tag;
            v[i].uv.y += sy * dv;
        }
    }
}

std::string FragmentShader() {
    // GLSL ES does not convert integers to floats implicitly, so the integer needs a decimal part;
    // the float constants already print with one.
    const std::string reach = std::to_string(kReach) + ".0";
    return R"(
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float tag = floor((vUv.x + 1.0) / )" +
           std::to_string(kTagStride) + R"();
    vec2 uv = vec2(vUv.x - )" +
           std::to_string(kTagStride) + R"( * tag, vUv.y);
    vec4 texel = texture(uTexture, uv);
    vec2 size = vec2(textureSize(uTexture, 0));
    // Atlas texels per screen pixel: the outline's edge fades over one pixel, as a glyph's.
    float texels = max(length(dFdx(uv) * size), length(dFdy(uv) * size));
    float width = tag / )" +
           std::to_string(kWidthSteps) + R"(;
    float outside = (1.0 - texel.r) * )" +
           reach + R"(;
    float outline = clamp(width + 0.5 - outside / texels, 0.0, 1.0);
    fragColor = vColor * vec4(1.0, 1.0, 1.0, tag > 0.0 ? outline : texel.a);
}
)";
}

}  // namespace engine::GlyphOutline
