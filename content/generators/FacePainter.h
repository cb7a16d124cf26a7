#pragma once
// Paints a nextbot's flat face: a bold head shape, big eyes and a big mouth, all chosen by its
// index.
#include "content/generators/Canvas.h"

namespace content {

class FacePainter {
public:
    // Same index, same face; neighbouring indexes differ in shape, eyes, mouth and colour.
    static void Paint(Canvas& canvas, int index);

private:
    static void PaintHead(Canvas& canvas, int shape, Rgba colour);
    static void PaintEyes(Canvas& canvas, int style, Rgba accent);
    static void PaintMouth(Canvas& canvas, int style, Rgba accent);
};

}  // namespace content
