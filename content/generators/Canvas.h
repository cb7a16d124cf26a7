#pragma once
// An RGBA picture painted with anti-aliased flat shapes and saved as PNG.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

using Rgba = engine::Vec4;

class Canvas {
public:
    // A fully transparent picture of `width` × `height` pixels.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Top-to-bottom blend between two colours over the whole picture.
    void FillVertical(Rgba top, Rgba bottom);
    void FillCircle(engine::Vec2 centre, float radius, Rgba colour);
    void FillEllipse(engine::Vec2 centre, engine::Vec2 radii, Rgba colour);
    void FillRoundedRect(engine::Vec2 min, engine::Vec2 max, float corner, Rgba colour);
    // A thick segment with round ends.
    void FillLine(engine::Vec2 from, engine::Vec2 to, float width, Rgba colour);
    // Any simple polygon, even-odd filled, edges smoothed over four scanlines per pixel row.
    void FillPolygon(const std::vector<engine::Vec2>& points, Rgba colour);

    // Draws `source` shrunk or grown by `scale` with its top-left corner at `at`.
    void Draw(const Canvas& source, engine::Vec2 at, float scale);

    // Clears this picture where `mask` (of the same size) is opaque: holes in a shape.
    void Cut(const Canvas& mask);

    Rgba Pixel(int x, int y) const;
    // Replaces one pixel outright (procedural surfaces paint every pixel themselves).
    void SetPixel(int x, int y, Rgba colour);
    // Writes the picture, creating missing folders; false (and a logged error) when it cannot.
    bool WritePng(const std::string& path) const;

private:
    template <class Distance>
    void FillByDistance(engine::Vec2 min, engine::Vec2 max, Rgba colour, Distance distance);
    void Blend(int x, int y, Rgba colour, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace content
