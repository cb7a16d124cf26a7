/*
 * Paints a picture for a map name as one of twelve fixed scenes. Paint looks the name up, seeds
 * the shared random generator from its letters, and hands the scene a Frame, which turns 640 by
 * 360 coordinates into canvas pixels. Scenes paint from back to front, the sky first and a nextbot
 * face last. They draw random numbers in sequence, so adding, removing or moving one draw changes
 * what follows it in that scene.
 */
#include "content/generators/MapPainter.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "content/generators/FacePainter.h"
#include "content/generators/Hsv.h"
#include "engine/core/Random.h"

namespace content {

using engine::Random;
using engine::Vec2;

namespace {

// Draws in a 640×360 frame whatever the canvas size is.
class Frame {
public:
    // The scale comes from the width alone, so a scene fits only a canvas of 16:9 proportions; 320
    // wide gives 0.5. The canvas is held by reference and must outlive the Frame.
    explicit Frame(Canvas& canvas)
        : canvas_(canvas), k_(static_cast<float>(canvas.Width()) / 640.f) {}
    // Takes no bounds and fills the whole canvas, so it has to come before any other shape.
    void Sky(Rgba top, Rgba bottom) { canvas_.FillVertical(top, bottom); }
    void Box(float x0, float y0, float x1, float y1, Rgba c, float corner = 0.f) {
        canvas_.FillRoundedRect(Vec2(x0, y0) * k_, Vec2(x1, y1) * k_, corner * k_, c);
    }
    void Disc(float x, float y, float r, Rgba c) { canvas_.FillCircle(Vec2(x, y) * k_, r * k_, c); }
    void Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
        canvas_.FillLine(Vec2(x0, y0) * k_, Vec2(x1, y1) * k_, w * k_, c);
    }
    // A nextbot standing with its lower edge on `ground`, `size` tall.
    void Face(int index, float x, float ground, float size) {
        // The face is painted at 256 pixels and then scaled: size 70 at a frame scale of 0.5
        // becomes 35 pixels. x is the middle of the face.
        Canvas face(256, 256);
        FacePainter::Paint(face, index);
        canvas_.Draw(face, Vec2(x - size * 0.5f, ground - size) * k_, size * k_ / 256.f);
    }
    void Shape(std::vector<Vec2> points, Rgba c) {
        for (Vec2& p : points) p *= k_;
        canvas_.FillPolygon(points, c);
    }

private:
    Canvas& canvas_;
    float k_;
};

const Rgba kDark(0.08f, 0.08f, 0.12f, 1.f);

void BigCity(Frame& f) {
    f.Sky(Rgba(0.16f, 0.22f, 0.48f, 1.f), Rgba(0.95f, 0.55f, 0.35f, 1.f));
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i) * 56.f - 10.f;
        const float top = Random::Range(60.f, 220.f);
        f.Box(x, top, x + 50.f, 360.f, Hsv(0.62f, 0.3f, Random::Range(0.15f, 0.3f)));
        // Each 50 wide tower gets three window columns, at x + 8, 22 and 36. A row that runs past
        // y = 330 is covered by the road painted afterwards.
        for (float y = top + 12.f; y < 330.f; y += 24.f) {
            for (float wx = x + 8.f; wx < x + 44.f; wx += 14.f) {
                if (Random::Value() < 0.55f)
                    f.Box(wx, y, wx + 8.f, y + 12.f, Rgba(1.f, 0.85f, 0.4f, 1.f));
            }
        }
    }
    f.Box(0.f, 330.f, 640.f, 360.f, Rgba(0.2f, 0.2f, 0.22f, 1.f));
    f.Face(Random::Range(0, 40), 400.f, 330.f, 70.f);
}

void Labyrinth(Frame& f) {
    f.Sky(Rgba(0.2f, 0.35f, 0.2f, 1.f), Rgba(0.12f, 0.22f, 0.12f, 1.f));
    const Rgba hedge(0.35f, 0.7f, 0.3f, 1.f);
    f.Box(20.f, 20.f, 620.f, 30.f, hedge);
    f.Box(20.f, 330.f, 620.f, 340.f, hedge);
    for (int gx = 0; gx < 15; ++gx) {
        for (int gy = 0; gy < 8; ++gy) {
            const float x = 20.f + static_cast<float>(gx) * 40.f;
            const float y = 20.f + static_cast<float>(gy) * 40.f;
            // Each 40 unit cell gets one wall, down its left side or along its top. The wall is 50
            // long, so it overlaps the next cell by 10 and joins the walls there without gaps.
            if (Random::Value() < 0.5f)
                f.Box(x, y, x + 10.f, y + 50.f, hedge);
            else
                f.Box(x, y, x + 50.f, y + 10.f, hedge);
        }
    }
    f.Face(Random::Range(0, 40), 320.f, 200.f, 36.f);
}

void BlockTown(Frame& f) {
    f.Sky(Rgba(0.45f, 0.75f, 1.f, 1.f), Rgba(0.75f, 0.9f, 1.f, 1.f));
    f.Box(0.f, 270.f, 640.f, 360.f, Rgba(0.3f, 0.7f, 0.25f, 1.f));
    const Rgba bright[] = {Rgba(0.9f, 0.2f, 0.2f, 1.f), Rgba(0.2f, 0.4f, 0.9f, 1.f),
                           Rgba(0.98f, 0.8f, 0.15f, 1.f), Rgba(0.95f, 0.5f, 0.1f, 1.f)};
    for (int i = 0; i < 9; ++i) {
        const float x = 20.f + static_cast<float>(i) * 68.f;
        const float h = 40.f * static_cast<float>(Random::Range(1, 5));
        f.Box(x, 270.f - h, x + 60.f, 270.f, bright[i % 4], 4.f);
        f.Box(x + 10.f, 262.f - h, x + 24.f, 270.f - h, bright[i % 4], 2.f);
        f.Box(x + 36.f, 262.f - h, x + 50.f, 270.f - h, bright[i % 4], 2.f);
    }
    f.Face(Random::Range(0, 40), 320.f, 330.f, 60.f);
}

void DesertYard(Frame& f) {
    f.Sky(Rgba(0.95f, 0.75f, 0.45f, 1.f), Rgba(1.f, 0.9f, 0.7f, 1.f));
    f.Disc(520.f, 80.f, 44.f, Rgba(1.f, 0.95f, 0.7f, 1.f));
    const Rgba wall(0.82f, 0.66f, 0.42f, 1.f);
    f.Box(0.f, 150.f, 260.f, 360.f, wall);
    f.Box(380.f, 180.f, 640.f, 360.f, wall * Rgba(0.9f, 0.9f, 0.9f, 1.f));
    // A corner of 50 on a box 100 wide rounds the top into a half circle. The ground strip painted
    // next covers most of the lower rounding, so an arch remains.
    f.Box(80.f, 220.f, 180.f, 360.f, Rgba(0.35f, 0.22f, 0.12f, 1.f), 50.f);
    f.Box(0.f, 320.f, 640.f, 360.f, Rgba(0.9f, 0.78f, 0.55f, 1.f));
    f.Box(440.f, 260.f, 520.f, 330.f, Rgba(0.55f, 0.38f, 0.2f, 1.f), 4.f);
    f.Face(Random::Range(0, 40), 130.f, 350.f, 80.f);
}

void Winter(Frame& f) {
    f.Sky(Rgba(0.55f, 0.7f, 0.9f, 1.f), Rgba(0.88f, 0.93f, 1.f, 1.f));
    f.Box(0.f, 280.f, 640.f, 360.f, Rgba(0.97f, 0.98f, 1.f, 1.f));
    for (int i = 0; i < 8; ++i) {
        const float x = 30.f + static_cast<float>(i) * 80.f + Random::Range(-10.f, 10.f);
        const float s = Random::Range(0.7f, 1.2f);
        // A larger s makes the tree both wider and taller: the tip is at y = 160 for 1.2 and about
        // 231 for 0.7, while the foot stays at 290, a little below the snow line.
        f.Shape({{x, 120.f / s + 60.f}, {x + 45.f * s, 290.f}, {x - 45.f * s, 290.f}},
                Rgba(0.1f, 0.4f, 0.3f, 1.f));
        const float apex = 120.f / s + 60.f;
        // The cap is the top 30 percent of the tree, and 13.5 is 30 percent of the half width 45,
        // so its sides follow the tree's. For s = 1 the tip is at 180 and the cap ends at 213.
        const float capBase = apex + (290.f - apex) * 0.3f;
        f.Shape({{x, apex}, {x + 13.5f * s, capBase}, {x - 13.5f * s, capBase}},
                Rgba(0.95f, 0.97f, 1.f, 1.f));
    }
    for (int i = 0; i < 40; ++i)
        f.Disc(Random::Range(0.f, 640.f), Random::Range(0.f, 280.f), 3.f, Rgba(1.f));
    f.Face(Random::Range(0, 40), 470.f, 320.f, 60.f);
}

void PrairieTown(Frame& f) {
    f.Sky(Rgba(0.35f, 0.6f, 0.95f, 1.f), Rgba(0.8f, 0.9f, 1.f, 1.f));
    f.Box(0.f, 240.f, 640.f, 360.f, Rgba(0.9f, 0.75f, 0.3f, 1.f));
    for (float y = 255.f; y < 360.f; y += 18.f)
        f.Line(0.f, y, 640.f, y + 6.f, 3.f, Rgba(0.75f, 0.58f, 0.2f, 1.f));
    f.Box(440.f, 90.f, 500.f, 250.f, Rgba(0.65f, 0.2f, 0.15f, 1.f));
    f.Shape({{430.f, 95.f}, {470.f, 55.f}, {510.f, 95.f}}, Rgba(0.4f, 0.12f, 0.1f, 1.f));
    for (int i = 0; i < 4; ++i) {
        const float x = 60.f + static_cast<float>(i) * 90.f;
        f.Box(x, 190.f, x + 70.f, 250.f, Hsv(0.1f * static_cast<float>(i), 0.35f, 0.95f));
        f.Shape({{x - 6.f, 192.f}, {x + 35.f, 160.f}, {x + 76.f, 192.f}}, kDark);
    }
    f.Face(Random::Range(0, 40), 580.f, 300.f, 60.f);
}

void CargoShip(Frame& f) {
    f.Sky(Rgba(0.5f, 0.75f, 0.95f, 1.f), Rgba(0.85f, 0.92f, 1.f, 1.f));
    f.Box(0.f, 270.f, 640.f, 360.f, Rgba(0.1f, 0.3f, 0.55f, 1.f));
    f.Shape({{40.f, 230.f}, {600.f, 230.f}, {560.f, 300.f}, {80.f, 300.f}},
            Rgba(0.2f, 0.22f, 0.28f, 1.f));
    for (int i = 0; i < 10; ++i) {
        // Five containers to a row, the second row stacked above the first: i = 7 stands at x =
        // 250, y = 150. The lower row ends at 228, just above the deck at 230.
        const float x = 90.f + static_cast<float>(i % 5) * 80.f;
        const float y = 190.f - static_cast<float>(i / 5) * 40.f;
        f.Box(x, y, x + 76.f, y + 38.f, Hsv(Random::Range(0.f, 1.f), 0.7f, 0.8f), 2.f);
    }
    f.Box(500.f, 120.f, 570.f, 230.f, Rgba(0.95f, 0.95f, 0.95f, 1.f));
    f.Face(Random::Range(0, 40), 60.f, 232.f, 36.f);
}

void Arena(Frame& f) {
    f.Sky(Rgba(0.12f, 0.05f, 0.08f, 1.f), Rgba(0.45f, 0.1f, 0.1f, 1.f));
    f.Shape({{0.f, 360.f}, {120.f, 220.f}, {520.f, 220.f}, {640.f, 360.f}},
            Rgba(0.3f, 0.28f, 0.3f, 1.f));
    for (int i = 0; i < 5; ++i) {
        const float x = 90.f + static_cast<float>(i) * 110.f;
        f.Box(x, 120.f, x + 30.f, 300.f, Rgba(0.55f, 0.5f, 0.5f, 1.f), 4.f);
        f.Disc(x + 15.f, 110.f, 16.f, Rgba(1.f, 0.55f, 0.15f, 1.f));
    }
    f.Line(120.f, 300.f, 520.f, 300.f, 6.f, Rgba(0.9f, 0.15f, 0.15f, 1.f));
    f.Face(Random::Range(0, 40), 320.f, 320.f, 90.f);
}

void Sandbox(Frame& f) {
    f.Sky(Rgba(0.6f, 0.8f, 0.95f, 1.f), Rgba(0.9f, 0.95f, 1.f, 1.f));
    f.Box(0.f, 220.f, 640.f, 360.f, Rgba(0.75f, 0.75f, 0.78f, 1.f));
    // x is where the line meets the bottom edge; its far end is pulled to 30 percent of its
    // distance from the middle, so the lines close up towards the horizon. For x = -320 the far
    // end is at 128.
    for (float x = -320.f; x <= 960.f; x += 64.f)
        f.Line(320.f + (x - 320.f) * 0.3f, 220.f, x, 360.f, 2.f, Rgba(0.5f, 0.5f, 0.55f, 1.f));
    for (float y = 230.f; y < 360.f; y += 26.f)
        f.Line(0.f, y, 640.f, y, 2.f, Rgba(0.5f, 0.5f, 0.55f, 1.f));
    f.Box(140.f, 200.f, 240.f, 300.f, Rgba(0.95f, 0.5f, 0.15f, 1.f), 6.f);
    f.Disc(400.f, 250.f, 50.f, Rgba(0.25f, 0.55f, 0.95f, 1.f));
    f.Shape({{480.f, 310.f}, {540.f, 200.f}, {600.f, 310.f}}, Rgba(0.3f, 0.8f, 0.4f, 1.f));
    f.Face(Random::Range(0, 40), 300.f, 310.f, 50.f);
}

void YellowHalls(Frame& f) {
    f.Sky(Rgba(0.85f, 0.8f, 0.45f, 1.f), Rgba(0.75f, 0.68f, 0.35f, 1.f));
    // Floor, ceiling and back wall share the corners at x 230 and 410, y 120 and 220, so they have
    // to move together. The side walls are simply the sky gradient left showing between them.
    f.Shape({{0.f, 360.f}, {230.f, 220.f}, {410.f, 220.f}, {640.f, 360.f}},
            Rgba(0.6f, 0.52f, 0.3f, 1.f));
    f.Shape({{0.f, 0.f}, {230.f, 120.f}, {410.f, 120.f}, {640.f, 0.f}},
            Rgba(0.92f, 0.9f, 0.75f, 1.f));
    f.Box(230.f, 120.f, 410.f, 220.f, Rgba(0.7f, 0.64f, 0.35f, 1.f));
    for (int i = 0; i < 4; ++i) {
        // t stands for depth: lamps shrink from 120 wide at y = 10 to 45 wide at y = 85, which
        // makes the ceiling recede.
        const float t = static_cast<float>(i) / 4.f;
        const float w = 100.f * (1.f - t) + 20.f;
        f.Box(320.f - w * 0.5f, 10.f + t * 100.f, 320.f + w * 0.5f, 18.f + t * 100.f,
              Rgba(1.f, 1.f, 0.92f, 1.f));
    }
    f.Box(150.f, 180.f, 200.f, 300.f, Rgba(0.55f, 0.5f, 0.25f, 1.f));
    f.Face(Random::Range(0, 40), 320.f, 220.f, 60.f);
}

void ParkingGarage(Frame& f) {
    f.Sky(Rgba(0.35f, 0.36f, 0.4f, 1.f), Rgba(0.55f, 0.56f, 0.6f, 1.f));
    f.Box(0.f, 0.f, 640.f, 60.f, Rgba(0.28f, 0.28f, 0.32f, 1.f));
    f.Box(0.f, 260.f, 640.f, 360.f, Rgba(0.45f, 0.45f, 0.48f, 1.f));
    for (int i = 0; i < 6; ++i) {
        const float x = 30.f + static_cast<float>(i) * 110.f;
        f.Box(x, 60.f, x + 28.f, 260.f, Rgba(0.7f, 0.7f, 0.72f, 1.f));
        f.Line(x + 60.f, 280.f, x + 40.f, 350.f, 5.f, Rgba(1.f, 0.9f, 0.3f, 1.f));
    }
    for (int i = 0; i < 3; ++i) {
        const float x = 80.f + static_cast<float>(i) * 190.f;
        f.Box(x, 220.f, x + 120.f, 270.f, Hsv(Random::Range(0.f, 1.f), 0.7f, 0.8f), 14.f);
        f.Disc(x + 25.f, 272.f, 14.f, kDark);
        f.Disc(x + 95.f, 272.f, 14.f, kDark);
    }
    // Stands in the gap between the first two cars, which runs from x = 200 to 270.
    f.Face(Random::Range(0, 40), 235.f, 275.f, 55.f);
}

void Piazza(Frame& f) {
    f.Sky(Rgba(0.3f, 0.6f, 1.f, 1.f), Rgba(0.75f, 0.88f, 1.f, 1.f));
    f.Box(0.f, 290.f, 640.f, 360.f, Rgba(0.8f, 0.72f, 0.6f, 1.f));
    for (int i = 0; i < 7; ++i) {
        // Seven fronts of 92 make 644, just over the frame's 640, so no sky shows at the right
        // edge.
        const float x = static_cast<float>(i) * 92.f;
        const float top = Random::Range(130.f, 190.f);
        f.Box(x, top, x + 92.f, 290.f,
              Hsv(0.02f + 0.04f * static_cast<float>(i % 4), 0.55f, 0.92f));
        f.Box(x - 4.f, top - 8.f, x + 96.f, top, Rgba(0.6f, 0.25f, 0.15f, 1.f));
        for (float wx = x + 14.f; wx < x + 80.f; wx += 28.f)
            f.Box(wx, top + 24.f, wx + 14.f, top + 50.f, Rgba(0.15f, 0.35f, 0.3f, 1.f), 6.f);
    }
    f.Box(290.f, 40.f, 350.f, 290.f, Rgba(0.85f, 0.65f, 0.45f, 1.f));
    f.Shape({{284.f, 44.f}, {320.f, 10.f}, {356.f, 44.f}}, Rgba(0.6f, 0.25f, 0.15f, 1.f));
    f.Face(Random::Range(0, 40), 200.f, 330.f, 70.f);
}

}  // namespace

bool MapPainter::Paint(Canvas& canvas, const std::string& mapType) {
    static const std::map<std::string, std::function<void(Frame&)>> painters{
        {"BigCity", BigCity},       {"Labyrinth", Labyrinth},   {"Roblox", BlockTown},
        {"DeDust2", DesertYard},    {"Winter", Winter},         {"Lloydminster", PrairieTown},
        {"Ship", CargoShip},        {"Deathmatch", Arena},      {"Sandbox", Sandbox},
        {"Backrooms", YellowHalls}, {"Parking", ParkingGarage}, {"Italy", Piazza}};
    const auto found = painters.find(mapType);
    // An unknown name leaves the canvas untouched and the random generator as it was.
    if (found == painters.end()) return false;
    // The same seed for preview and thumbnail keeps both pictures alike.
    std::uint32_t seed = 2166136261u;
    // A 32-bit FNV-1a hash of the name; the unsigned arithmetic is meant to wrap. The cast keeps
    // characters above 127 from being sign-extended on platforms where char is signed.
    for (char ch : mapType) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    // Replaces the state of the shared generator, so random draws made after Paint returns also
    // follow from the map name.
    Random::Seed(seed);
    Frame frame(canvas);
    found->second(frame);
    return true;
}

}  // namespace content
