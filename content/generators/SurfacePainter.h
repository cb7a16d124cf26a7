#pragma once
// Tiling surface pictures for the maps: every one wraps at its edges, so a wall or floor
// repeats it without seams. Painted in their own colours, near white on average, for the
// map's material colour to tint.
#include <string>
#include <vector>

#include "content/generators/Canvas.h"

namespace content {

class SurfacePainter {
public:
    // Every surface the maps may name.
    static const std::vector<std::string>& Names();
    // The picture's side in pixels: surfaces seen large get more.
    static int Size(const std::string& surface);
    // False for a name it does not know.
    static bool Paint(Canvas& canvas, const std::string& surface);
};

}  // namespace content
