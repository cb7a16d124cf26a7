#pragma once
// Rounded rectangles on an ImGui draw list, with a feathered edge: a one-pixel feather
// smooths the outline, a wide one makes a soft shadow. The edge is traced once as a solid
// core and a fringe whose outer ring fades to nothing, so any radius and softness cost the
// same few dozen triangles. Colours blend from the top of the rectangle to its bottom.
// Shapes are drawn with FlatTexture's id: GuiRenderer fills them with their vertex colours
// and samples nothing, which on a software rasteriser costs a fraction of a texture fetch.
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace engine {

struct RoundedRect {
    UiRect rect;          // pixels, min top-left
    float radius = 0.f;   // corner radius in pixels, clamped to half the shorter side
    float feather = 1.f;  // width of the fading edge in pixels, centred on the outline
    unsigned top = 0;     // packed ImGui colours
    unsigned bottom = 0;
};

// The texture id of plain-colour drawing (ImGui's texture ids are plain pointers).
void* FlatTexture();

void FillRoundedRect(ImDrawList& list, const RoundedRect& shape);

// A ring along the outline of a rounded rectangle, `width` pixels wide inside it.
void StrokeRoundedRect(ImDrawList& list, const UiRect& rect, float radius, float width,
                       unsigned color);

}  // namespace engine
