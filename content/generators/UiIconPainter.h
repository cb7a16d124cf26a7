#pragma once
// Paints the interface's icons ("Sprites/UI/<Name>"): white shapes on transparency, so each
// layout tints them with its theme's colours. Holes are cut with even-odd outlines.
#include <string>

#include "content/generators/Canvas.h"

namespace content {

class UiIconPainter {
public:
    static constexpr int kSize = 128;
    // False when there is no icon of that name.
    static bool Paint(Canvas& canvas, const std::string& name);
};

}  // namespace content
