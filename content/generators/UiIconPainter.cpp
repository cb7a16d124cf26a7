#include "content/generators/UiIconPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace content {

namespace {

using engine::Vec2;

const Rgba kWhite(1.f);
const Vec2 kCentre(64.f, 64.f);
constexpr float kPi = std::numbers::pi_v<float>;

Vec2 Polar(Vec2 centre, float radius, float angle) {
    return centre + radius * Vec2(std::cos(angle), std::sin(angle));
}

// A closed outline traced by `radius(angle)`, starting at angle 0.
std::vector<Vec2> Contour(Vec2 centre, const std::function<float(float)>& radius, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(Polar(centre, radius(a), a));
    }
    return points;
}

// An outer outline with a circular hole; both start on the same horizontal line, so the
// bridge between them adds no edge an even-odd fill would count.
void FillWithHole(Canvas& canvas, std::vector<Vec2> outer, Vec2 centre, float hole) {
    std::vector<Vec2> inner = Contour(
        centre, [hole](float) { return hole; }, 64);
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    canvas.FillPolygon(outer, kWhite);
}

void Ring(Canvas& canvas, Vec2 centre, float outer, float inner) {
    FillWithHole(canvas,
                 Contour(
                     centre, [outer](float) { return outer; }, 64),
                 centre, inner);
}

void Arc(Canvas& canvas, Vec2 centre, float radius, float from, float to, float width) {
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps;
        const float b = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        canvas.FillLine(Polar(centre, radius, a), Polar(centre, radius, b), width, kWhite);
    }
}

void Gear(Canvas& c) {
    constexpr int kTeeth = 8;
    const auto radius = [](float a) {
        const float phase = std::fmod(a * kTeeth / (2.f * kPi) + 0.25f, 1.f);
        return phase < 0.42f ? 56.f : (phase < 0.5f || phase > 0.92f ? 50.f : 44.f);
    };
    FillWithHole(c, Contour(kCentre, radius, 256), kCentre, 17.f);
}

void Close(Canvas& c) {
    c.FillLine({30.f, 30.f}, {98.f, 98.f}, 16.f, kWhite);
    c.FillLine({98.f, 30.f}, {30.f, 98.f}, 16.f, kWhite);
}

void Sound(Canvas& c) {
    c.FillPolygon(
        {{14.f, 48.f}, {36.f, 48.f}, {64.f, 22.f}, {64.f, 106.f}, {36.f, 80.f}, {14.f, 80.f}},
        kWhite);
    Arc(c, {64.f, 64.f}, 22.f, -0.9f, 0.9f, 9.f);
    Arc(c, {64.f, 64.f}, 42.f, -0.95f, 0.95f, 9.f);
}

void Vibration(Canvas& c) {
    c.FillRoundedRect({40.f, 14.f}, {88.f, 114.f}, 10.f, kWhite);
    Canvas screen(UiIconPainter::kSize, UiIconPainter::kSize);
    screen.FillRoundedRect({48.f, 26.f}, {80.f, 96.f}, 3.f, kWhite);
    c.Cut(screen);
    for (float side : {-1.f, 1.f}) {
        const float x = 64.f + side * 38.f;
        c.FillLine({x, 40.f}, {x + side * 8.f, 52.f}, 7.f, kWhite);
        c.FillLine({x + side * 8.f, 52.f}, {x, 64.f}, 7.f, kWhite);
        c.FillLine({x, 64.f}, {x + side * 8.f, 76.f}, 7.f, kWhite);
        c.FillLine({x + side * 8.f, 76.f}, {x, 88.f}, 7.f, kWhite);
    }
}

void Crosshair(Canvas& c) {
    Ring(c, kCentre, 40.f, 30.f);
    c.FillLine({64.f, 6.f}, {64.f, 38.f}, 9.f, kWhite);
    c.FillLine({64.f, 90.f}, {64.f, 122.f}, 9.f, kWhite);
    c.FillLine({6.f, 64.f}, {38.f, 64.f}, 9.f, kWhite);
    c.FillLine({90.f, 64.f}, {122.f, 64.f}, 9.f, kWhite);
    c.FillCircle(kCentre, 7.f, kWhite);
}

void Shield(Canvas& c) {
    std::vector<Vec2> outline{{64.f, 8.f},   {112.f, 26.f}, {108.f, 70.f},
                              {64.f, 120.f}, {20.f, 70.f},  {16.f, 26.f}};
    c.FillPolygon(outline, kWhite);
    Canvas check(UiIconPainter::kSize, UiIconPainter::kSize);
    check.FillLine({42.f, 62.f}, {58.f, 78.f}, 12.f, kWhite);
    check.FillLine({58.f, 78.f}, {88.f, 46.f}, 12.f, kWhite);
    c.Cut(check);
}

void Home(Canvas& c) {
    c.FillPolygon({{64.f, 10.f},
                   {120.f, 60.f},
                   {104.f, 60.f},
                   {104.f, 116.f},
                   {76.f, 116.f},
                   {76.f, 82.f},
                   {52.f, 82.f},
                   {52.f, 116.f},
                   {24.f, 116.f},
                   {24.f, 60.f},
                   {8.f, 60.f}},
                  kWhite);
}

void Human(Canvas& c) {
    c.FillCircle({64.f, 36.f}, 24.f, kWhite);
    c.FillEllipse({64.f, 112.f}, {46.f, 44.f}, kWhite);
}

void Nextbot(Canvas& c) {
    c.FillRoundedRect({12.f, 12.f}, {116.f, 116.f}, 18.f, kWhite);
    Canvas face(UiIconPainter::kSize, UiIconPainter::kSize);
    face.FillCircle({44.f, 52.f}, 12.f, kWhite);
    face.FillCircle({84.f, 52.f}, 12.f, kWhite);
    face.FillRoundedRect({36.f, 80.f}, {92.f, 96.f}, 8.f, kWhite);
    c.Cut(face);
}

void Clock(Canvas& c) {
    Ring(c, kCentre, 56.f, 45.f);
    c.FillLine(kCentre, {64.f, 30.f}, 10.f, kWhite);
    c.FillLine(kCentre, {88.f, 74.f}, 10.f, kWhite);
}

void Check(Canvas& c) {
    c.FillLine({22.f, 66.f}, {52.f, 96.f}, 16.f, kWhite);
    c.FillLine({52.f, 96.f}, {106.f, 34.f}, 16.f, kWhite);
}

// A coin seen face on: a rim round a raised centre.
void Coin(Canvas& c) {
    Ring(c, kCentre, 54.f, 44.f);
    c.FillCircle(kCentre, 34.f, kWhite);
}

// Play: a triangle pointing right, its weight on the centre.
void Play(Canvas& c) {
    c.FillPolygon({{40.f, 22.f}, {40.f, 106.f}, {108.f, 64.f}, {40.f, 22.f}}, kWhite);
}

// Go again: an open circle whose end carries an arrow head.
void Restart(Canvas& c) {
    Arc(c, kCentre, 40.f, 0.35f * kPi, 2.05f * kPi, 14.f);
    const Vec2 tip = Polar(kCentre, 40.f, 0.35f * kPi);
    c.FillPolygon({tip + Vec2(-26.f, 4.f), tip + Vec2(10.f, 24.f), tip + Vec2(6.f, -18.f),
                   tip + Vec2(-26.f, 4.f)},
                  kWhite);
}

// A ranked list: three bars, each shorter than the one above.
void List(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        const float y = 36.f + 28.f * static_cast<float>(i);
        c.FillRoundedRect({22.f, y - 9.f}, {106.f - 14.f * static_cast<float>(i), y + 9.f}, 9.f,
                          kWhite);
    }
}

// A shopping cart: a basket on two wheels with its handle up on the left.
void Cart(Canvas& c) {
    c.FillLine({14.f, 30.f}, {30.f, 30.f}, 10.f, kWhite);
    c.FillPolygon({{30.f, 34.f}, {112.f, 34.f}, {100.f, 74.f}, {40.f, 74.f}, {30.f, 34.f}}, kWhite);
    c.FillCircle({48.f, 94.f}, 10.f, kWhite);
    c.FillCircle({94.f, 94.f}, 10.f, kWhite);
}

// A padlock: a body with a keyhole under an arched shackle.
void Lock(Canvas& c) {
    Arc(c, {64.f, 54.f}, 26.f, kPi, 2.f * kPi, 12.f);
    c.FillLine({38.f, 54.f}, {38.f, 62.f}, 12.f, kWhite);
    c.FillLine({90.f, 54.f}, {90.f, 62.f}, 12.f, kWhite);
    c.FillRoundedRect({22.f, 60.f}, {106.f, 118.f}, 12.f, kWhite);
    Canvas hole(UiIconPainter::kSize, UiIconPainter::kSize);
    hole.FillCircle({64.f, 84.f}, 9.f, kWhite);
    hole.FillLine({64.f, 88.f}, {64.f, 104.f}, 8.f, kWhite);
    c.Cut(hole);
}

// A five-pointed star, a point upwards.
void Star(Canvas& c) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 10; ++i) {
        const float radius = i % 2 == 0 ? 58.f : 24.f;
        points.push_back(
            Polar({64.f, 68.f}, radius, -0.5f * kPi + kPi * static_cast<float>(i) / 5.f));
    }
    c.FillPolygon(points, kWhite);
}

// A checklist: a ticked box and two lines beside each of three rows.
void Quests(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        const float y = 30.f + 34.f * static_cast<float>(i);
        c.FillRoundedRect({14.f, y - 12.f}, {38.f, y + 12.f}, 6.f, kWhite);
        c.FillRoundedRect({50.f, y - 7.f}, {114.f, y + 7.f}, 7.f, kWhite);
    }
}

// A shopping bag: a body with a handle arching over it.
void Store(Canvas& c) {
    c.FillRoundedRect({18.f, 44.f}, {110.f, 116.f}, 12.f, kWhite);
    Arc(c, {64.f, 46.f}, 24.f, kPi, 2.f * kPi, 10.f);
}

// A fortune wheel: a rim, spokes between its slices, and the pointer at the top.
void Wheel(Canvas& c) {
    Ring(c, {64.f, 68.f}, 52.f, 42.f);
    for (int i = 0; i < 4; ++i) {
        const float a = kPi * static_cast<float>(i) / 4.f;
        c.FillLine(Polar({64.f, 68.f}, 42.f, a), Polar({64.f, 68.f}, 42.f, a + kPi), 7.f, kWhite);
    }
    c.FillCircle({64.f, 68.f}, 12.f, kWhite);
    c.FillPolygon({{50.f, 4.f}, {78.f, 4.f}, {64.f, 26.f}, {50.f, 4.f}}, kWhite);
}

// A trophy: a cup with handles on a stem and a base.
void Trophy(Canvas& c) {
    c.FillPolygon({{30.f, 14.f}, {98.f, 14.f}, {92.f, 54.f}, {64.f, 78.f}, {36.f, 54.f}}, kWhite);
    Arc(c, {30.f, 36.f}, 16.f, 0.5f * kPi, 1.5f * kPi, 8.f);
    Arc(c, {98.f, 36.f}, 16.f, -0.5f * kPi, 0.5f * kPi, 8.f);
    c.FillRoundedRect({56.f, 74.f}, {72.f, 98.f}, 3.f, kWhite);
    c.FillRoundedRect({36.f, 98.f}, {92.f, 114.f}, 6.f, kWhite);
}

// A chevron pointing left, and its mirror pointing right.
void ArrowLeft(Canvas& c) {
    c.FillLine({84.f, 20.f}, {40.f, 64.f}, 18.f, kWhite);
    c.FillLine({40.f, 64.f}, {84.f, 108.f}, 18.f, kWhite);
}

void ArrowRight(Canvas& c) {
    c.FillLine({44.f, 20.f}, {88.f, 64.f}, 18.f, kWhite);
    c.FillLine({88.f, 64.f}, {44.f, 108.f}, 18.f, kWhite);
}

// A pointer: a triangle with its tip at the top, as under a gauge.
void Pointer(Canvas& c) {
    c.FillPolygon({{64.f, 6.f}, {122.f, 120.f}, {6.f, 120.f}, {64.f, 6.f}}, kWhite);
}

// Rank stripes: three chevrons stacked upwards.
void Ranks(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        const float y = 44.f + 30.f * static_cast<float>(i);
        c.FillLine({20.f, y + 16.f}, {64.f, y - 16.f}, 14.f, kWhite);
        c.FillLine({64.f, y - 16.f}, {108.f, y + 16.f}, 14.f, kWhite);
    }
}

// A video page: a rounded screen with a play triangle cut out of it.
void Video(Canvas& c) {
    c.FillRoundedRect({8.f, 24.f}, {120.f, 104.f}, 24.f, kWhite);
    Canvas play(UiIconPainter::kSize, UiIconPainter::kSize);
    play.FillPolygon({{52.f, 44.f}, {52.f, 84.f}, {86.f, 64.f}, {52.f, 44.f}}, kWhite);
    c.Cut(play);
}

// A chat bubble with its tail, two eyes cut out: a community's chat.
void Chat(Canvas& c) {
    c.FillRoundedRect({10.f, 20.f}, {118.f, 92.f}, 26.f, kWhite);
    c.FillPolygon({{30.f, 84.f}, {58.f, 84.f}, {26.f, 114.f}, {30.f, 84.f}}, kWhite);
    Canvas eyes(UiIconPainter::kSize, UiIconPainter::kSize);
    eyes.FillCircle({46.f, 56.f}, 10.f, kWhite);
    eyes.FillCircle({82.f, 56.f}, 10.f, kWhite);
    c.Cut(eyes);
}

// A camera: a rounded body with a lens ring and a flash dot.
void Camera(Canvas& c) {
    c.FillRoundedRect({12.f, 12.f}, {116.f, 116.f}, 30.f, kWhite);
    Canvas lens(UiIconPainter::kSize, UiIconPainter::kSize);
    lens.FillRoundedRect({24.f, 24.f}, {104.f, 104.f}, 20.f, kWhite);
    c.Cut(lens);
    Ring(c, kCentre, 26.f, 16.f);
    c.FillCircle({90.f, 38.f}, 7.f, kWhite);
}

// A pencil: a long body with its point at the bottom left.
void Edit(Canvas& c) {
    c.FillLine({40.f, 88.f}, {98.f, 30.f}, 24.f, kWhite);
    c.FillPolygon({{22.f, 106.f}, {28.f, 78.f}, {50.f, 100.f}, {22.f, 106.f}}, kWhite);
}

}  // namespace

bool UiIconPainter::Paint(Canvas& canvas, const std::string& name) {
    static const std::map<std::string, void (*)(Canvas&)> kIcons{
        {"Gear", Gear},           {"Close", Close},
        {"Sound", Sound},         {"Vibration", Vibration},
        {"Crosshair", Crosshair}, {"Shield", Shield},
        {"Home", Home},           {"Human", Human},
        {"Nextbot", Nextbot},     {"Clock", Clock},
        {"Check", Check},         {"Coin", Coin},
        {"Play", Play},           {"Restart", Restart},
        {"List", List},           {"Quests", Quests},
        {"Store", Store},         {"Wheel", Wheel},
        {"Trophy", Trophy},       {"Ranks", Ranks},
        {"ArrowLeft", ArrowLeft}, {"ArrowRight", ArrowRight},
        {"Video", Video},         {"Chat", Chat},
        {"Camera", Camera},       {"Edit", Edit},
        {"Cart", Cart},           {"Lock", Lock},
        {"Star", Star},           {"Pointer", Pointer},
    };
    const auto it = kIcons.find(name);
    if (it == kIcons.end()) return false;
    it->second(canvas);
    return true;
}

}  // namespace content
