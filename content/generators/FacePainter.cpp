#include "content/generators/FacePainter.h"

#include <cmath>
#include <vector>

#include "content/generators/Hsv.h"
#include "engine/core/Random.h"

namespace content {

using engine::Random;
using engine::Vec2;

namespace {
const Rgba kInk(0.06f, 0.05f, 0.08f, 1.f);
const Rgba kWhite(0.98f, 0.97f, 0.94f, 1.f);
const Rgba kGum(0.62f, 0.08f, 0.16f, 1.f);
constexpr float kPi = 3.14159265f;
constexpr int kShapes = 6;
constexpr int kEyeStyles = 5;
constexpr int kMouthStyles = 5;

// Points of a closed outline whose radius varies with the angle.
template <class Radius>
std::vector<Vec2> Outline(Vec2 centre, int count, Radius radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius(a));
    }
    return points;
}

void PaintShape(Canvas& canvas, int shape, float grow, Rgba colour) {
    const Vec2 c(128.f, 132.f);
    switch (shape) {
        case 0: canvas.FillCircle(c, 108.f + grow, colour); break;
        case 1: canvas.FillRoundedRect(Vec2(22.f - grow), Vec2(234.f + grow), 40.f + grow, colour); break;
        case 2: canvas.FillEllipse(c, Vec2(88.f + grow, 118.f + grow), colour); break;
        case 3: canvas.FillPolygon(Outline(c, 96, [&](float a) { return 100.f + grow + 14.f * std::cos(9.f * a); }), colour); break;
        case 4: canvas.FillPolygon(Outline(c, 96, [&](float a) { return 98.f + grow + 10.f * std::sin(3.f * a) + 6.f * std::cos(5.f * a); }), colour); break;
        default: canvas.FillPolygon(Outline(c, 6, [&](float) { return 118.f + grow; }), colour); break;
    }
}
}  // namespace

void FacePainter::Paint(Canvas& canvas, int index) {
    Random::Seed(0x5EED00u + static_cast<unsigned>(index));
    // Golden-ratio steps spread the hues of neighbouring faces around the wheel.
    const float hue = std::fmod(0.07f + static_cast<float>(index) * 0.618034f, 1.f);
    const Rgba skin = Hsv(hue, Random::Range(0.55f, 0.9f), Random::Range(0.75f, 1.f));
    const Rgba accent = Hsv(hue + 0.5f, 0.85f, 0.95f);
    PaintHead(canvas, index % kShapes, skin);
    PaintEyes(canvas, (index / kShapes + index) % kEyeStyles, accent);
    PaintMouth(canvas, (index / 2 + index / kShapes) % kMouthStyles, accent);
}

void FacePainter::PaintHead(Canvas& canvas, int shape, Rgba colour) {
    PaintShape(canvas, shape, 8.f, kInk);
    PaintShape(canvas, shape, 0.f, colour);
    canvas.FillEllipse(Vec2(92.f, 78.f), Vec2(30.f, 16.f), Rgba(1.f, 1.f, 1.f, 0.22f));
}

void FacePainter::PaintEyes(Canvas& canvas, int style, Rgba accent) {
    const float spread = Random::Range(36.f, 48.f);
    const float size = Random::Range(24.f, 34.f);
    const Vec2 look(Random::Range(-8.f, 8.f), Random::Range(-6.f, 6.f));
    for (float side : {-1.f, 1.f}) {
        const Vec2 eye(128.f + side * spread, 102.f);
        switch (style) {
            case 0:  // wide staring whites
                canvas.FillCircle(eye, size + 5.f, kInk);
                canvas.FillCircle(eye, size, kWhite);
                canvas.FillCircle(eye + look, size * 0.38f, kInk);
                break;
            case 1:  // black hollows with a pin of light
                canvas.FillEllipse(eye, Vec2(size * 0.8f, size * 1.15f), kInk);
                canvas.FillCircle(eye + Vec2(-4.f, -6.f), 4.f, kWhite);
                break;
            case 2:  // angry: whites under slanted brows
                canvas.FillCircle(eye, size * 0.9f, kWhite);
                canvas.FillCircle(eye + look * 0.5f, size * 0.35f, kInk);
                canvas.FillLine(eye + Vec2(-side * size, -size * 0.45f), eye + Vec2(side * size, -size * 1.2f), 14.f, kInk);
                break;
            case 3:  // target rings
                canvas.FillCircle(eye, size + 4.f, kInk);
                canvas.FillCircle(eye, size * 0.8f, accent);
                canvas.FillCircle(eye, size * 0.5f, kInk);
                canvas.FillCircle(eye, size * 0.2f, kWhite);
                break;
            default:  // mismatched: one huge, one tiny
                const float s = side < 0.f ? size * 1.25f : size * 0.6f;
                canvas.FillCircle(eye, s + 5.f, kInk);
                canvas.FillCircle(eye, s, kWhite);
                canvas.FillCircle(eye + look * (s / size), s * 0.45f, accent);
                canvas.FillCircle(eye + look * (s / size), s * 0.2f, kInk);
                break;
        }
    }
}

void FacePainter::PaintMouth(Canvas& canvas, int style, Rgba accent) {
    const Vec2 m(128.f, 178.f);
    const float width = Random::Range(56.f, 76.f);
    switch (style) {
        case 0: {  // grin full of square teeth
            canvas.FillEllipse(m, Vec2(width, 34.f), kInk);
            for (int t = -3; t <= 3; ++t) {
                const float x = m.x + static_cast<float>(t) * width * 0.26f;
                canvas.FillRoundedRect(Vec2(x - 8.f, m.y - 26.f), Vec2(x + 8.f, m.y - 6.f), 3.f, kWhite);
            }
            break;
        }
        case 1:  // gaping O with a tongue
            canvas.FillEllipse(m + Vec2(0.f, 4.f), Vec2(width * 0.55f, 42.f), kInk);
            canvas.FillEllipse(m + Vec2(0.f, 28.f), Vec2(width * 0.35f, 14.f), kGum);
            break;
        case 2: {  // jagged saw of teeth
            std::vector<Vec2> jaw;
            const int teeth = 7;
            for (int t = 0; t <= teeth * 2; ++t) {
                const float x = m.x - width + 2.f * width * static_cast<float>(t) / static_cast<float>(teeth * 2);
                jaw.emplace_back(x, m.y + (t % 2 == 0 ? -22.f : 2.f));
            }
            for (int t = teeth * 2; t >= 0; --t) {
                const float x = m.x - width + 2.f * width * static_cast<float>(t) / static_cast<float>(teeth * 2);
                jaw.emplace_back(x, m.y + (t % 2 == 0 ? 26.f : 4.f));
            }
            canvas.FillEllipse(m, Vec2(width + 6.f, 32.f), kInk);
            canvas.FillPolygon(jaw, kWhite);
            break;
        }
        case 3:  // long flat smirk
            for (int s = 0; s < 12; ++s) {
                const float a = static_cast<float>(s) / 11.f;
                const float b = static_cast<float>(s + 1) / 11.f;
                auto at = [&](float t) { return m + Vec2((t - 0.5f) * 2.f * width, 18.f * std::sin(t * kPi) - 10.f * t); };
                canvas.FillLine(at(a), at(std::fmin(b, 1.f)), 14.f, kInk);
            }
            break;
        default:  // tall scream with gums and fangs
            canvas.FillEllipse(m + Vec2(0.f, 6.f), Vec2(width * 0.5f, 48.f), kGum);
            canvas.FillEllipse(m + Vec2(0.f, 10.f), Vec2(width * 0.38f, 38.f), kInk);
            canvas.FillPolygon({m + Vec2(-22.f, -34.f), m + Vec2(-12.f, -34.f), m + Vec2(-17.f, -10.f)}, kWhite);
            canvas.FillPolygon({m + Vec2(12.f, -34.f), m + Vec2(22.f, -34.f), m + Vec2(17.f, -10.f)}, kWhite);
            canvas.FillCircle(m + Vec2(0.f, 40.f), 8.f, accent);
            break;
    }
}

}  // namespace content
