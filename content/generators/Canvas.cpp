/*
 * Paints flat shapes into a row-major array of floating-point RGBA pixels with straight alpha, row
 * 0 at the top. Circles, ellipses, rounded rectangles and lines pass a signed distance function to
 * FillByDistance, while polygons add up coverage by scanline and Draw resamples another picture.
 * All of these end in Blend, which lays the new colour over what is already there, so the order of
 * calls decides what covers what. FillVertical and SetPixel overwrite pixels instead, and Cut only
 * lowers alpha.
 */
#include "content/generators/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"

namespace content {

using engine::Vec2;

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Rgba(0.f)) {}

void Canvas::FillVertical(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        // The first row gets t = 0 and the last gets t = 1, so in a picture of five rows the
        // middle one is an even mix. A single row uses the top colour, which avoids dividing by
        // zero.
        const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.f;
        const Rgba row = glm::mix(top, bottom, t);
        std::fill_n(pixels_.begin() + y * width_, width_, row);
    }
}

// `min` and `max` bound the shape and only limit which pixels are visited. The box is widened by a
// pixel for the soft edge and clipped to the picture, so a shape wholly outside leaves an empty
// range and paints nothing.
template <class Distance>
void Canvas::FillByDistance(Vec2 min, Vec2 max, Rgba colour, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Signed distance in pixels: one pixel of soft edge is enough at these sizes.
            const float d =
                distance(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // A pixel centre on the outline (d = 0) is half covered, one half a pixel or more
            // inside is fully covered, and one half a pixel or more outside gets nothing.
            Blend(x, y, colour, std::clamp(0.5f - d, 0.f, 1.f));
        }
    }
}

void Canvas::FillCircle(Vec2 centre, float radius, Rgba colour) {
    FillByDistance(centre - radius, centre + radius, colour,
                   [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void Canvas::FillEllipse(Vec2 centre, Vec2 radii, Rgba colour) {
    // The scaled length is 1 on the outline, and multiplying by the shorter radius turns the
    // remainder into approximate pixels. This is exact along the short axis. With radii 100 and
    // 20, a point one pixel beyond the long end measures only 0.2, so the edge fades more slowly
    // there. Both radii must be above zero.
    const float shortest = std::min(radii.x, radii.y);
    FillByDistance(centre - radii, centre + radii, colour,
                   [&](Vec2 p) { return (glm::length((p - centre) / radii) - 1.f) * shortest; });
}

void Canvas::FillRoundedRect(Vec2 min, Vec2 max, float corner, Rgba colour) {
    const Vec2 centre = (min + max) * 0.5f;
    // `half` is the half-size of the inner rectangle left once the corner radius is taken off, so
    // `corner` must not exceed half the shorter side. For a box from 22 to 234 with corner 40,
    // `half` is 66. A point in the middle of the right edge gives q = (40, -66), and 40 + 0 - 40 =
    // 0 puts it on the outline.
    const Vec2 half = (max - min) * 0.5f - corner;
    FillByDistance(min, max, colour, [&](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - corner;
    });
}

void Canvas::FillLine(Vec2 from, Vec2 to, float width, Rgba colour) {
    const float half = width * 0.5f;
    const Vec2 along = to - from;
    // The floor keeps a segment of zero length from dividing by zero. It is then drawn as a dot of
    // diameter `width`.
    const float lengthSquared = std::max(glm::dot(along, along), 1e-6f);
    FillByDistance(glm::min(from, to) - half, glm::max(from, to) + half, colour, [&](Vec2 p) {
        const float t = std::clamp(glm::dot(p - from, along) / lengthSquared, 0.f, 1.f);
        return glm::length(p - (from + along * t)) - half;
    });
}

namespace {
// x positions where the polygon's edges cross the horizontal line at `y`, sorted.
std::vector<float> Crossings(const std::vector<Vec2>& points, float y) {
    std::vector<float> xs;
    // `j` starts at the last point and trails `i`, so the closing edge is included and callers
    // need not repeat the first point.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        // An edge counts only when exactly one end lies above `y`. A vertex exactly on the line is
        // therefore not counted twice by edges passing through it, horizontal edges are skipped,
        // and the divisor cannot be zero. A closed outline always yields an even number of
        // crossings.
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}
}  // namespace

void Canvas::FillPolygon(const std::vector<Vec2>& points, Rgba colour) {
    if (points.size() < 3) return;
    float top = points[0].y;
    float bottom = points[0].y;
    for (const Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(top));
    const int y1 = std::min(height_ - 1, static_cast<int>(bottom) + 1);
    constexpr int kRows = 4;
    std::vector<float> coverage(static_cast<size_t>(width_));
    for (int y = y0; y <= y1; ++y) {
        // Coverage is gathered for the whole pixel row and blended once at the end. Blending each
        // scanline by itself would leave gaps inside the shape: four opaque layers at 0.25 reach
        // only about 0.68 alpha, not 1.
        std::fill(coverage.begin(), coverage.end(), 0.f);
        // Four scanlines per pixel row, each span adding its exact horizontal overlap: smooth edges
        // cheaply.
        for (int row = 0; row < kRows; ++row) {
            const auto xs =
                Crossings(points, static_cast<float>(y) + (static_cast<float>(row) + 0.5f) / kRows);
            // The sorted crossings are taken in pairs, entering and leaving the shape, which gives
            // the even-odd fill.
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const float from = std::clamp(xs[k], 0.f, static_cast<float>(width_));
                const float to = std::clamp(xs[k + 1], 0.f, static_cast<float>(width_));
                for (int x = static_cast<int>(from); x < width_ && static_cast<float>(x) < to;
                     ++x) {
                    // A span from 2.25 to 4.5 overlaps pixel 2 by 0.75, pixel 3 by 1 and pixel 4
                    // by 0.5, and each overlap counts for a quarter because there are four
                    // scanlines.
                    const float overlap = std::min(to, static_cast<float>(x + 1)) -
                                          std::max(from, static_cast<float>(x));
                    coverage[static_cast<size_t>(x)] += std::max(overlap, 0.f) / kRows;
                }
            }
        }
        for (int x = 0; x < width_; ++x) Blend(x, y, colour, coverage[static_cast<size_t>(x)]);
    }
}

void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (coverage <= 0.f) return;
    Rgba& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    const float a = colour.a * coverage;
    const float outA = a + dst.a * (1.f - a);
    if (outA <= 0.f) return;
    const engine::Vec3 rgb =
        (engine::Vec3(colour) * a + engine::Vec3(dst) * dst.a * (1.f - a)) / outA;
    dst = Rgba(rgb, outA);
}

// `scale` must be above zero, and `at` may lie partly or wholly outside because the target range
// is clipped. Each target pixel is mapped back into the source. At scale 0.5 its four samples land
// on a separate source pixel each, a block of two by two.
void Canvas::Draw(const Canvas& source, Vec2 at, float scale) {
    const int x0 = std::max(0, static_cast<int>(at.x));
    const int y0 = std::max(0, static_cast<int>(at.y));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(at.x + source.width_ * scale)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(at.y + source.height_ * scale)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Four samples per pixel keep a shrunk picture smooth.
            Rgba sum(0.f);
            for (int s = 0; s < 4; ++s) {
                const Vec2 p =
                    (Vec2(x + 0.25f + 0.5f * (s % 2), y + 0.25f + 0.5f * (s / 2)) - at) / scale;
                const int sx = std::clamp(static_cast<int>(p.x), 0, source.width_ - 1);
                const int sy = std::clamp(static_cast<int>(p.y), 0, source.height_ - 1);
                const Rgba q = source.Pixel(sx, sy);
                // Samples are summed with colour multiplied by alpha, so clear pixels add no tint.
                // Two opaque red samples and two clear ones give pure red at coverage 0.5.
                sum += Rgba(engine::Vec3(q) * q.a, q.a);
            }
            if (sum.a > 0.f) Blend(x, y, Rgba(engine::Vec3(sum) / sum.a, 1.f), sum.a / 4.f);
        }
    }
}

void Canvas::Cut(const Canvas& mask) {
    const std::size_t count = std::min(pixels_.size(), mask.pixels_.size());
    for (std::size_t i = 0; i < count; ++i) pixels_[i].a *= 1.f - mask.pixels_[i].a;
}

Rgba Canvas::Pixel(int x, int y) const {
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Canvas::SetPixel(int x, int y, Rgba colour) {
    pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

bool Canvas::WritePng(const std::string& path) const {
    std::error_code error;
    // The error code is ignored here because a folder that could not be made shows up as a failed
    // write below. A bare file name has no parent folder and needs none.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            bytes[i * 4 + c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.f, 1.f) * 255.f));
        }
    }
    if (stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) == 0) {
        engine::Log::Error(path, ": cannot write the picture");
        return false;
    }
    return true;
}

}  // namespace content
