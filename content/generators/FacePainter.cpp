/*
 * Draws a cartoon face whose shape, features and colours follow from an index alone. Paint seeds
 * the shared random generator from the index, then paints head, eyes and mouth in that order, each
 * layer covering the one before. The later steps go on drawing from the same random sequence, so
 * adding, removing or reordering a draw changes existing faces. Positions are fixed pixels centred
 * on x = 128 with y growing downward, and they do not scale with the canvas.
 */
#include "content/generators/FacePainter.h"

#include <array>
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
// Must match the number of shapes in PaintShape: cases 0 to 4 and the default.
constexpr int kShapes = 6;

// Points of a closed outline whose radius varies with the angle.
template <class Radius>
std::vector<Vec2> Outline(Vec2 centre, int count, Radius radius) {
    // The points are evenly spaced and the first is not repeated at the end, since FillPolygon
    // closes the outline itself.
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius(a));
    }
    return points;
}

// `grow` pushes the outline outward, so the same shape painted larger in ink and then at its own
// size in skin colour leaves a border. The rounded square grows its corner radius as well, which
// keeps the border equally wide around the corners.
void PaintShape(Canvas& canvas, int shape, float grow, Rgba colour) {
    const Vec2 c(128.f, 132.f);
    switch (shape) {
        case 0:
            canvas.FillCircle(c, 108.f + grow, colour);
            break;
        case 1:
            canvas.FillRoundedRect(Vec2(22.f - grow), Vec2(234.f + grow), 40.f + grow, colour);
            break;
        case 2:
            canvas.FillEllipse(c, Vec2(88.f + grow, 118.f + grow), colour);
            break;
        case 3:
            // The cosine of nine times the angle makes nine lobes, with the radius swinging
            // between 86 and 114 before `grow`.
            canvas.FillPolygon(
                Outline(c, 96, [&](float a) { return 100.f + grow + 14.f * std::cos(9.f * a); }),
                colour);
            break;
        case 4:
            // Three broad waves and five smaller ones make a lopsided blob. The three mirror from
            // left to right but the five do not.
            canvas.FillPolygon(Outline(c, 96,
                                       [&](float a) {
                                           return 98.f + grow + 10.f * std::sin(3.f * a) +
                                                  6.f * std::cos(5.f * a);
                                       }),
                               colour);
            break;
        default:
            // Six points at a constant radius make a regular hexagon with corners pointing left
            // and right. At a grow of 8 they reach x 2 and 254.
            canvas.FillPolygon(Outline(c, 6, [&](float) { return 118.f + grow; }), colour);
            break;
    }
}

// One eye: where it sits, how big it is, where it looks, which side of the face (−1 left, +1
// right).
struct Eye {
    Vec2 centre;
    float size;
    // Offset of the pupil from the centre, in pixels. Both eyes get the same one, so they look the
    // same way.
    Vec2 look;
    float side;
    Rgba accent;
};

// The ink disc is five pixels larger than the white one, which leaves the outline. The pupil stays
// inside the white even at the smallest size: radius 9.1 plus an offset of at most 10 is less than
// 24.
void StaringEye(Canvas& canvas, const Eye& e) {
    canvas.FillCircle(e.centre, e.size + 5.f, kInk);
    canvas.FillCircle(e.centre, e.size, kWhite);
    canvas.FillCircle(e.centre + e.look, e.size * 0.38f, kInk);
}

void HollowEye(Canvas& canvas, const Eye& e) {
    canvas.FillEllipse(e.centre, Vec2(e.size * 0.8f, e.size * 1.15f), kInk);
    canvas.FillCircle(e.centre + Vec2(-4.f, -6.f), 4.f, kWhite);
}

// For the left eye (side -1) at size 30, the brow runs from (30, -13.5) beside the nose to (-30,
// -36) at the temple, relative to the centre. Using `side` mirrors it for the right eye.
void AngryEye(Canvas& canvas, const Eye& e) {
    canvas.FillCircle(e.centre, e.size * 0.9f, kWhite);
    canvas.FillCircle(e.centre + e.look * 0.5f, e.size * 0.35f, kInk);
    // The inner end of the brow sits lower: a scowl, not a worry.
    canvas.FillLine(e.centre + Vec2(-e.side * e.size, -e.size * 0.45f),
                    e.centre + Vec2(e.side * e.size, -e.size * 1.2f), 14.f, kInk);
}

// The discs must go from largest to smallest, since each covers the middle of the last. At size 30
// the radii are 34, 24, 15 and 6.
void TargetEye(Canvas& canvas, const Eye& e) {
    canvas.FillCircle(e.centre, e.size + 4.f, kInk);
    canvas.FillCircle(e.centre, e.size * 0.8f, e.accent);
    canvas.FillCircle(e.centre, e.size * 0.5f, kInk);
    canvas.FillCircle(e.centre, e.size * 0.2f, kWhite);
}

void MismatchedEye(Canvas& canvas, const Eye& e) {
    // At size 30 the left eye gets radius 37.5 and the right one 18. The look offset is scaled by
    // the same ratio, so the pupil keeps its relative place and does not slide out of the small
    // eye.
    const float s = e.side < 0.f ? e.size * 1.25f : e.size * 0.6f;
    canvas.FillCircle(e.centre, s + 5.f, kInk);
    canvas.FillCircle(e.centre, s, kWhite);
    canvas.FillCircle(e.centre + e.look * (s / e.size), s * 0.45f, e.accent);
    canvas.FillCircle(e.centre + e.look * (s / e.size), s * 0.2f, kInk);
}

void PinpointEye(Canvas& canvas, const Eye& e) {
    canvas.FillCircle(e.centre, e.size * 1.15f, kInk);
    canvas.FillCircle(e.centre + e.look * 0.8f, 5.f, Rgba(1.f, 0.92f, 0.3f, 1.f));
}

void SlitEye(Canvas& canvas, const Eye& e) {
    canvas.FillEllipse(e.centre, Vec2(e.size * 1.1f + 5.f, e.size * 0.75f + 5.f), kInk);
    canvas.FillEllipse(e.centre, Vec2(e.size * 1.1f, e.size * 0.75f), e.accent);
    canvas.FillEllipse(e.centre + Vec2(e.look.x, 0.f), Vec2(e.size * 0.16f, e.size * 0.7f), kInk);
}

using EyeStyle = void (*)(Canvas&, const Eye&);
constexpr std::array<EyeStyle, 7> kEyeStyles{StaringEye,    HollowEye,   AngryEye, TargetEye,
                                             MismatchedEye, PinpointEye, SlitEye};

void GrinMouth(Canvas& canvas, Vec2 m, float width, Rgba) {
    canvas.FillEllipse(m, Vec2(width, 34.f), kInk);
    for (int t = -3; t <= 3; ++t) {
        // Teeth are 16 pixels wide and spaced by 0.26 of the width: at width 76 the gaps are
        // nearly 4 pixels, while below about 62 the teeth run together.
        const float x = m.x + static_cast<float>(t) * width * 0.26f;
        canvas.FillRoundedRect(Vec2(x - 8.f, m.y - 26.f), Vec2(x + 8.f, m.y - 6.f), 3.f, kWhite);
    }
}

void GapingMouth(Canvas& canvas, Vec2 m, float width, Rgba) {
    canvas.FillEllipse(m + Vec2(0.f, 4.f), Vec2(width * 0.55f, 42.f), kInk);
    canvas.FillEllipse(m + Vec2(0.f, 28.f), Vec2(width * 0.35f, 14.f), kGum);
}

void SawMouth(Canvas& canvas, Vec2 m, float width, Rgba) {
    constexpr int kTeeth = 7;
    auto x = [&](int t) {
        return m.x - width + 2.f * width * static_cast<float>(t) / static_cast<float>(kTeeth * 2);
    };
    std::vector<Vec2> jaw;
    // The jaw is one closed outline: the upper edge from left to right, then the lower edge back.
    // Upper points alternate between -22 and 2 and lower ones between 26 and 4, so the edges come
    // within two pixels of each other but never cross.
    for (int t = 0; t <= kTeeth * 2; ++t) jaw.emplace_back(x(t), m.y + (t % 2 == 0 ? -22.f : 2.f));
    for (int t = kTeeth * 2; t >= 0; --t) jaw.emplace_back(x(t), m.y + (t % 2 == 0 ? 26.f : 4.f));
    canvas.FillEllipse(m, Vec2(width + 6.f, 32.f), kInk);
    canvas.FillPolygon(jaw, kWhite);
}

void SmirkMouth(Canvas& canvas, Vec2 m, float width, Rgba) {
    auto at = [&](float t) {
        // The sine bends the middle downward into a smile, and the -10 * t term lifts the right
        // end by ten pixels to make it crooked. At t = 0.5 the curve is 13 below the centre line.
        return m + Vec2((t - 0.5f) * 2.f * width, 18.f * std::sin(t * kPi) - 10.f * t);
    };
    // Eleven short segments approximate the curve. The round ends of FillLine overlap at the
    // joints, so no gaps show.
    for (int s = 0; s < 11; ++s)
        canvas.FillLine(at(static_cast<float>(s) / 11.f), at(static_cast<float>(s + 1) / 11.f),
                        14.f, kInk);
}

void ScreamMouth(Canvas& canvas, Vec2 m, float width, Rgba accent) {
    // The ink ellipse is smaller than the one beneath it and leaves a rim. The two fangs come
    // after both, so they hang over the rim into the opening.
    canvas.FillEllipse(m + Vec2(0.f, 6.f), Vec2(width * 0.5f, 48.f), kGum);
    canvas.FillEllipse(m + Vec2(0.f, 10.f), Vec2(width * 0.38f, 38.f), kInk);
    canvas.FillPolygon({m + Vec2(-22.f, -34.f), m + Vec2(-12.f, -34.f), m + Vec2(-17.f, -10.f)},
                       kWhite);
    canvas.FillPolygon({m + Vec2(12.f, -34.f), m + Vec2(22.f, -34.f), m + Vec2(17.f, -10.f)},
                       kWhite);
    canvas.FillCircle(m + Vec2(0.f, 40.f), 8.f, accent);
}

void StitchedMouth(Canvas& canvas, Vec2 m, float width, Rgba) {
    canvas.FillLine(m + Vec2(-width, 0.f), m + Vec2(width, 0.f), 10.f, kInk);
    for (int s = -3; s <= 3; ++s) {
        const float x = m.x + static_cast<float>(s) * width * 0.28f;
        canvas.FillLine(Vec2(x - 5.f, m.y - 14.f), Vec2(x + 5.f, m.y + 14.f), 7.f, kInk);
    }
}

void TinyMouth(Canvas& canvas, Vec2 m, float, Rgba) {
    // A small mouth under big eyes is the unsettling one.
    canvas.FillEllipse(m + Vec2(0.f, 6.f), Vec2(12.f, 16.f), kInk);
}

using MouthStyle = void (*)(Canvas&, Vec2, float, Rgba);
constexpr std::array<MouthStyle, 7> kMouthStyles{GrinMouth,   GapingMouth,   SawMouth, SmirkMouth,
                                                 ScreamMouth, StitchedMouth, TinyMouth};
}  // namespace

// The index must not be negative, because its remainders select entries in the style tables. The
// hue moves by 0.618 of the wheel per face and wraps: 0.07, then about 0.688, then about 0.306.
void FacePainter::Paint(Canvas& canvas, int index) {
    Random::Seed(0x5EED00u + static_cast<unsigned>(index));
    // Golden-ratio steps spread the hues of neighbouring faces around the wheel.
    const float hue = std::fmod(0.07f + static_cast<float>(index) * 0.618034f, 1.f);
    const Rgba skin = Hsv(hue, Random::Range(0.55f, 0.9f), Random::Range(0.75f, 1.f));
    const Rgba accent = Hsv(hue + 0.5f, 0.85f, 0.95f);
    PaintHead(canvas, index % kShapes, skin);
    PaintEyes(canvas, (index / kShapes + index) % static_cast<int>(kEyeStyles.size()), accent);
    PaintMouth(canvas, (index / 2 + index / kShapes) % static_cast<int>(kMouthStyles.size()),
               accent);
}

void FacePainter::PaintHead(Canvas& canvas, int shape, Rgba colour) {
    // The ink pass has to come first, since the skin covers all of it but the outer border. The
    // highlight is mostly transparent and so lightens whatever skin colour lies under it.
    PaintShape(canvas, shape, 8.f, kInk);
    PaintShape(canvas, shape, 0.f, colour);
    canvas.FillEllipse(Vec2(92.f, 78.f), Vec2(30.f, 16.f), Rgba(1.f, 1.f, 1.f, 0.22f));
}

void FacePainter::PaintEyes(Canvas& canvas, int style, Rgba accent) {
    // Spread, size and look are drawn once, before the loop, so the two eyes match. Only `side`
    // differs: a spread of 40 puts them at x 88 and 168.
    const float spread = Random::Range(36.f, 48.f);
    const float size = Random::Range(24.f, 34.f);
    const Vec2 look(Random::Range(-8.f, 8.f), Random::Range(-6.f, 6.f));
    for (float side : {-1.f, 1.f}) {
        kEyeStyles[static_cast<size_t>(style)](
            canvas, Eye{Vec2(128.f + side * spread, 102.f), size, look, side, accent});
    }
}

void FacePainter::PaintMouth(Canvas& canvas, int style, Rgba accent) {
    // The width is drawn from the generator even for TinyMouth, which ignores it.
    kMouthStyles[static_cast<size_t>(style)](canvas, Vec2(128.f, 178.f), Random::Range(56.f, 76.f),
                                             accent);
}

}  // namespace content
