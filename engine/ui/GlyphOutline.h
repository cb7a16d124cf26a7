#pragma once
// Outlines drawn from the font atlas in one pass. The atlas's red channel holds each texel's
// distance to the nearest glyph's edge, out to kReach texels (white glyphs need only alpha),
// so an outlined line is one copy of its glyphs, each quad grown by the outline's width and
// marked for the shader, under the fill: instead of eight copies moved round it, which on a
// software rasteriser cost eight times the pixels. An outline too wide for the reach (or
// glyphs drawn so small that it is) keeps the eight copies.
#include <string>

struct ImDrawList;
struct ImFontAtlas;

namespace engine::GlyphOutline {

// Texels round each glyph that hold distances; glyphs lie twice that apart in the atlas.
constexpr int kReach = 10;

// Writes the distances into the red channel of the atlas's RGBA pixels (made if need be).
void WriteDistances(ImFontAtlas& atlas);

// Whether an outline `width` pixels wide round glyphs drawn `size` pixels tall fits the reach.
bool Fits(float width, float size);

// Turns the glyph quads written from `firstVertex` on into one outline `width` pixels wide.
void Widen(ImDrawList& list, int firstVertex, float width);

// The UI's font shader, GLSL ES 3.00 and 3.30 core alike without the version line: plain glyphs
// (and every other use of the atlas) read its alpha, marked quads the distances.
std::string FragmentShader();

}  // namespace engine::GlyphOutline
