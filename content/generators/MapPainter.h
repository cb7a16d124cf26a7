#pragma once
// Paints a stylised 16:9 picture of a map by its type name ("BigCity", "Winter", ...).
#include <string>

#include "content/generators/Canvas.h"

namespace content {

class MapPainter {
public:
    // False when the name is no map type; the canvas is left untouched then.
    static bool Paint(Canvas& canvas, const std::string& mapType);
};

}  // namespace content
