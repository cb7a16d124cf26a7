/*
 * Paints a named surface pixel by pixel: Paint finds the name in a table, asks its shader for the
 * colour at each pixel centre, then dims, clamps and stores it. Shaders depend only on u and v,
 * 0..1 across the tile, and draw on hashed noise and distances to lines, so a name and canvas size
 * give the same picture on each run. Several shaders hash cells of 1/256 or 1/512 of a tile, which
 * are single pixels only on a canvas with the side Size reports.
 */
#include "content/generators/SurfacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace content {
namespace {

using engine::Vec3;

// Unsigned arithmetic lets the products wrap harmlessly; the shifts fold high bits into the low
// ones, which are the bits Random01 keeps.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Both ends, 0 and 1, can occur.
float Random01(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.f;
}

// Value noise over a lattice of `period` cells across the tile, so it wraps with it.
float Noise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The double modulo keeps negative indices in range and joins the edges: with period 8, u
        // = 0.99 gives x0 = 7, and its right neighbour 8 becomes 0.
        return Random01(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep weights have zero slope at lattice points, so cell borders don't show as creases;
    // fx = 0.25 gives 0.156.
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float top = std::lerp(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return std::lerp(top, bottom, sy);
}

// Several octaves, 0..1 around 0.5.
float Fractal(float u, float v, int period, std::uint32_t seed, int octaves = 4) {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    // Doubling the period keeps a whole number of cells across the tile, so each octave wraps too.
    // Octaves use seeds from seed to seed + octaves - 1.
    for (int i = 0; i < octaves; ++i, period *= 2, weight *= 0.5f) {
        sum += weight * Noise(u, v, period, seed + static_cast<std::uint32_t>(i));
        total += weight;
    }
    // Four octaves weigh 0.9375 in total; dividing restores the full 0..1 range for any octave
    // count above zero.
    return sum / total;
}

// Distance (in tile units) from u to the nearest multiple of `step`.
float ToLine(float u, float step) {
    // For u = 0.3 and step 0.25, f is 0.05 and the result min(0.05, 0.2) = 0.05. A negative u
    // gives a negative result.
    const float f = std::fmod(u, step);
    return std::min(f, step - f);
}

using Shader = std::function<Vec3(float u, float v)>;

Vec3 Brick(float u, float v) {
    constexpr int kRows = 8, kColumns = 4;
    const int row = static_cast<int>(v * kRows);
    const float shifted = u + (row % 2 ? 0.5f / kColumns : 0.f);
    // The half-brick shift can push u past 1, so the modulo gives both halves of a brick cut by
    // the tile's edge one shade: in an odd row u = 0.95 gives 4.3, column 0, as u = 0.05 does. The
    // even row count keeps the stagger alternating across the wrap.
    const int column = static_cast<int>(std::floor(shifted * kColumns)) % kColumns;
    // Both distances are in row heights; the extra 2 is there because a brick is twice as wide as
    // a row is high, and it keeps the joints equally thick.
    const float mortar =
        std::min(ToLine(v, 1.f / kRows) * kRows, ToLine(shifted, 1.f / kColumns) * kColumns * 2.f);
    const float grain = Fractal(u, v, 16, 3);
    if (mortar < 0.09f) return Vec3(0.78f + 0.1f * grain);
    const float shade = 0.78f + 0.22f * Random01(column, row, 11);
    return Vec3(0.86f, 0.5f, 0.4f) * shade * (0.85f + 0.3f * grain);
}

Vec3 Plaster(float u, float v) {
    const float n = Fractal(u, v, 8, 21, 5);
    return Vec3(0.86f + 0.16f * n);
}

Vec3 Concrete(float u, float v) {
    const float n = Fractal(u, v, 8, 31, 5);
    // The comparison turns into 0 or 1, so about 3% of the cells darken by 0.12.
    const float pores = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 5) > 0.97f;
    // Form-work seams: one across the tile, one down it.
    const float seam = std::min(ToLine(u, 1.f), ToLine(v, 0.5f)) < 0.004f ? 0.82f : 1.f;
    return Vec3(0.78f + 0.2f * n - 0.12f * pores) * seam;
}

Vec3 Asphalt(float u, float v) {
    const float n = Fractal(u, v, 32, 41, 4);
    const float speck = Random01(static_cast<int>(u * 512), static_cast<int>(v * 512), 7);
    // Dark in itself, unlike the other surfaces: the lines must stay white under any tint.
    Vec3 colour = Vec3(0.24f + 0.08f * n + (speck > 0.9f ? 0.06f : 0.f));
    // A dashed centre line along each axis through the middle of the tile: the streets.
    const bool dashU = std::fmod(v * 7.f, 1.f) < 0.55f, dashV = std::fmod(u * 7.f, 1.f) < 0.55f;
    // Wear only dims the paint, to between 0.75 and 1.
    const float wear = 0.75f + 0.25f * Fractal(u, v, 64, 43, 2);
    // Seven whole dash periods fit the tile, so dashes continue into the next copy. At the
    // crossing 0.5 * 7 leaves 0.5, below 0.55, so both lines are painted there.
    if ((std::abs(u - 0.5f) < 0.005f && dashU) || (std::abs(v - 0.5f) < 0.005f && dashV))
        colour = Vec3(1.f, 0.97f, 0.85f) * wear;
    return colour;
}

Vec3 Grass(float u, float v) {
    const float n = Fractal(u, v, 8, 51, 5);
    const float blades = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 9);
    // Green can reach 1.1 * 1.1 = 1.21, which Paint's scaling and clamp bring down to 1.
    return Vec3(0.7f + 0.3f * n, 0.85f + 0.25f * n, 0.6f + 0.2f * n) * (0.85f + 0.25f * blades);
}

Vec3 Sand(float u, float v) {
    // Twelve whole waves run down the tile and the noise bends them by up to two more, so the
    // ripples meet at the edges.
    const float ripples = 0.5f + 0.5f * std::sin((v * 12.f + Fractal(u, v, 4, 61) * 2.f) * 6.2832f);
    const float grain = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 13);
    return Vec3(0.92f + 0.05f * ripples + 0.06f * grain);
}

Vec3 Snow(float u, float v) {
    const float n = Fractal(u, v, 4, 71, 5);
    const float sparkle =
        Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 17) > 0.985f;
    // Blue is already 1 here; a sparkle still shows in it because Paint's 0.9 turns 1.1 into 0.99
    // instead of clipping it.
    return Vec3(0.9f + 0.1f * n, 0.93f + 0.08f * n, 1.f) + Vec3(0.1f * sparkle);
}

Vec3 Wood(float u, float v) {
    constexpr int kPlanks = 6;
    const int plank = static_cast<int>(v * kPlanks);
    // A separate offset per plank stops the grain from running on across a gap; Noise wraps, so
    // going past 1 is fine.
    const float along = u + Random01(plank, 0, 81);
    const float grain =
        0.5f + 0.5f * std::sin((v * 90.f + Fractal(along, v, 4, 83) * 6.f) * 6.2832f / 4.f);
    const float gap = ToLine(v, 1.f / kPlanks) * kPlanks < 0.04f ? 0.55f : 1.f;
    const float shade = 0.8f + 0.2f * Random01(plank, 1, 85);
    return Vec3(0.95f, 0.72f, 0.5f) * (0.8f + 0.2f * grain) * shade * gap;
}

Vec3 Metal(float u, float v) {
    // Squeezing u leaves 6.4 cells across against 64 down, which stretches the noise into streaks
    // along u.
    const float brushed = Fractal(u * 0.1f, v, 64, 91, 2);
    const float seam = std::min(ToLine(u, 0.5f), ToLine(v, 0.5f)) < 0.006f ? 0.7f : 1.f;
    const auto rivet = [](float a, float b) {
        // Rivets sit 0.03 from the seams on both axes. Left of or above that, ToLine gets a
        // negative argument and returns a negative distance, whose sign hypot drops.
        return std::hypot(ToLine(a - 0.03f, 0.5f), ToLine(b - 0.03f, 0.5f)) < 0.012f;
    };
    return Vec3(0.82f + 0.12f * brushed) * seam * (rivet(u, v) ? 1.15f : 1.f);
}

Vec3 Carpet(float u, float v) {
    const float fibres = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 101);
    const float blotch = Fractal(u, v, 4, 103, 3);
    // The faint diamond weave of office carpet.
    const float weave =
        std::fmod(std::abs(u * 32.f - 16.f) + std::abs(v * 32.f - 16.f), 2.f) < 0.25f;
    // The weave's lines are nested diamonds round the tile's middle; being symmetric about it,
    // they match at opposite edges.
    return Vec3(0.88f + 0.1f * fibres - 0.03f * weave) * (0.84f + 0.24f * blotch);
}

Vec3 CeilingTiles(float u, float v) {
    // Four tiles across, a metal grid between them, pin holes in each.
    const float grid = std::min(ToLine(u, 0.25f), ToLine(v, 0.25f));
    if (grid < 0.008f) return Vec3(0.72f);
    const float hole = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 111) > 0.93f;
    return Vec3(0.97f - 0.1f * hole + 0.04f * Fractal(u, v, 8, 113, 2));
}

Vec3 Wallpaper(float u, float v) {
    // Pale stripes, water stains that run down from the top, grime along the floor.
    const float stripe = std::fmod(u * 12.f, 1.f) < 0.5f ? 1.f : 0.93f;
    // Noise below 0.55 leaves the paper unstained, and the gain stretches the rest to about 0..1.
    // Halving v makes the stains twice as tall.
    const float stain = std::max(0.f, Fractal(u, v * 0.5f, 4, 121, 4) - 0.55f) * 2.2f;
    const float grime = std::max(0.f, v - 0.85f) * 2.f;
    // Adding 0.25 centres the dots at 0.75 of a stripe period, the middle of the dimmer half.
    const float dots = ToLine(u * 12.f + 0.25f, 1.f) < 0.08f && ToLine(v * 24.f, 1.f) < 0.1f;
    // Stains darken and yellow together: a stain of 0.5 multiplies brightness by 0.825 and blue by
    // a further 0.95.
    return Vec3(0.96f * stripe - 0.06f * dots) * (1.f - 0.35f * stain - grime * 0.5f) *
           Vec3(1.f, 0.97f, 0.9f + 0.1f * (1.f - stain));
}

Vec3 Windows(float u, float v) {
    // One storey and two windows per tile: frames in the wall colour, dark panes with a sky
    // reflection that brightens towards the top.
    const float x = std::fmod(u * 2.f, 1.f), y = v;
    const bool pane = x > 0.14f && x < 0.86f && y > 0.2f && y < 0.78f;
    const bool mullion = std::abs(x - 0.5f) < 0.02f;
    if (!pane || mullion) return Vec3(0.9f + 0.08f * Fractal(u, v, 8, 131, 3));
    // Without the noise this runs from 0.56 at the pane's top edge to 0.3 at its bottom.
    const float reflection = 0.3f + 0.45f * (0.78f - y) + 0.1f * Fractal(u, v, 4, 133, 2);
    return Vec3(0.45f, 0.6f, 0.8f) * (0.6f + reflection);
}

Vec3 Tiles(float u, float v) {
    const float grid = std::min(ToLine(u, 0.125f), ToLine(v, 0.125f));
    // Numbers the 64 tiles row by row so each gets one shade: u = 0.3, v = 0.6 is 2 + 8 * 4 = 34.
    const int cell = static_cast<int>(u * 8.f) + 8 * static_cast<int>(v * 8.f);
    if (grid < 0.006f) return Vec3(0.7f);
    return Vec3(0.9f + 0.1f * Random01(cell, 0, 141) + 0.04f * Fractal(u, v, 16, 143, 2));
}

// Built on first call and kept for the program's life, so references into it stay valid. A surface
// added here reaches Names, Size and Paint together.
const std::map<std::string, std::pair<int, Shader>>& Surfaces() {
    static const std::map<std::string, std::pair<int, Shader>> surfaces = {
        {"Asphalt", {512, Asphalt}},   {"Brick", {256, Brick}},
        {"Carpet", {256, Carpet}},     {"CeilingTiles", {256, CeilingTiles}},
        {"Concrete", {256, Concrete}}, {"Grass", {256, Grass}},
        {"Metal", {256, Metal}},       {"Plaster", {256, Plaster}},
        {"Sand", {256, Sand}},         {"Snow", {256, Snow}},
        {"Tiles", {256, Tiles}},       {"Wallpaper", {256, Wallpaper}},
        {"Windows", {256, Windows}},   {"Wood", {256, Wood}},
    };
    return surfaces;
}

}  // namespace

// The map's ordering makes this list alphabetical.
const std::vector<std::string>& SurfacePainter::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, surface] : Surfaces()) list.push_back(name);
        return list;
    }();
    return names;
}

// An unknown name gives 0.
int SurfacePainter::Size(const std::string& surface) {
    const auto it = Surfaces().find(surface);
    return it == Surfaces().end() ? 0 : it->second.first;
}

// An unknown name leaves the canvas untouched.
bool SurfacePainter::Paint(Canvas& canvas, const std::string& surface) {
    const auto it = Surfaces().find(surface);
    if (it == Surfaces().end()) return false;
    const Shader& shade = it->second.second;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            // Sampling at centres keeps u and v strictly between 0 and 1, so the shaders' row and
            // cell indices stay in range; 256 pixels run from 0.002 to 0.998.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(canvas.Width());
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(canvas.Height());
            // The 0.9 leaves headroom: highlights up to 1.11 survive the clamp.
            const Vec3 colour = glm::clamp(shade(u, v) * 0.9f, Vec3(0.f), Vec3(1.f));
            canvas.SetPixel(x, y, Rgba(colour, 1.f));
        }
    return true;
}

}  // namespace content
