/*
 * Draws small icons by stacking filled shapes from back to front, so a later fill covers an
 * earlier one, and an ink shape under a slightly smaller coloured one becomes an outline. The
 * round badges, the coin and the empty slot are placed from the canvas size, while figures,
 * medals, ranks and weapons use fixed pixel positions laid out for a picture about 256 wide.
 * Nothing is kept between calls: the arguments alone decide the result.
 */
#include "content/generators/IconPainter.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/generators/FacePainter.h"
#include "content/generators/Hsv.h"

namespace content {

using engine::Vec2;

namespace {
const Rgba kInk(0.06f, 0.05f, 0.08f, 1.f);
const Rgba kWhite(0.98f, 0.97f, 0.94f, 1.f);
constexpr float kPi = 3.14159265f;

std::vector<Vec2> Star(Vec2 centre, int points, float outer, float inner, float turn = -kPi / 2.f) {
    std::vector<Vec2> star;
    for (int i = 0; i < points * 2; ++i) {
        // Corners are pi / points apart and alternate between the two radii. The default turn puts
        // the first tip straight up, because y grows downwards; with 5 points the corners are 36
        // degrees apart and i = 1 is an inner corner at -54 degrees.
        const float a = turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        star.push_back(centre + Vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? outer : inner));
    }
    return star;
}

Rgba Metal(int tier) {
    static const std::array<Rgba, 5> metals{
        Rgba(0.72f, 0.45f, 0.22f, 1.f), Rgba(0.75f, 0.78f, 0.82f, 1.f),
        Rgba(0.98f, 0.78f, 0.2f, 1.f), Rgba(0.35f, 0.85f, 0.95f, 1.f),
        Rgba(0.85f, 0.35f, 0.95f, 1.f)};
    return metals[static_cast<size_t>(tier) % metals.size()];
}

void Badge(Canvas& canvas, Rgba colour) {
    const Vec2 c(canvas.Width() * 0.5f, canvas.Height() * 0.5f);
    // The 4 and 14 pixel insets do not scale, so the ink ring is 10 pixels wide on any canvas. The
    // radius comes from the width, so the canvas must be at least as tall as it is wide.
    canvas.FillCircle(c, c.x - 4.f, kInk);
    canvas.FillCircle(c, c.x - 14.f, colour);
}
}  // namespace

// Offsets are in unscaled units around c and are multiplied by s, so the figure grows about that
// point. Legs go first so that the shirt covers their tops, and the ink disc under the skin leaves
// a 4 unit outline round the head.
void IconPainter::Person(Canvas& canvas, Vec2 c, float s, Rgba shirt, Rgba skin) {
    canvas.FillLine(c + Vec2(-14.f, 40.f) * s, c + Vec2(-26.f, 86.f) * s, 20.f * s, kInk);
    canvas.FillLine(c + Vec2(14.f, 40.f) * s, c + Vec2(30.f, 84.f) * s, 20.f * s, kInk);
    canvas.FillRoundedRect(c + Vec2(-34.f, -20.f) * s, c + Vec2(34.f, 50.f) * s, 18.f * s, shirt);
    canvas.FillLine(c + Vec2(-30.f, -6.f) * s, c + Vec2(-52.f, 30.f) * s, 16.f * s, shirt);
    canvas.FillLine(c + Vec2(30.f, -6.f) * s, c + Vec2(50.f, -36.f) * s, 16.f * s, shirt);
    canvas.FillCircle(c + Vec2(0.f, -50.f) * s, 28.f * s, kInk);
    canvas.FillCircle(c + Vec2(0.f, -50.f) * s, 24.f * s, skin);
}

void IconPainter::SideHuman(Canvas& canvas) {
    Badge(canvas, Rgba(0.16f, 0.48f, 0.92f, 1.f));
    Person(canvas, Vec2(128.f, 126.f), 1.1f, Rgba(0.98f, 0.8f, 0.15f, 1.f),
           Rgba(0.96f, 0.8f, 0.64f, 1.f));
}

void IconPainter::SideNextbot(Canvas& canvas) {
    // At 0.625 the 256 pixel face becomes 160 pixels, and the offset of 48 leaves 48 on the other
    // side too: 48 + 160 + 48 = 256.
    Canvas face(256, 256);
    FacePainter::Paint(face, 0);
    Badge(canvas, Rgba(0.88f, 0.16f, 0.2f, 1.f));
    // The side icon shows the default face shrunk into the badge.
    canvas.Draw(face, Vec2(48.f), 0.625f);
}

void IconPainter::Coin(Canvas& canvas) {
    const Vec2 c(canvas.Width() * 0.5f, canvas.Height() * 0.5f);
    const float r = c.x - 4.f;
    canvas.FillCircle(c, r, Rgba(0.55f, 0.36f, 0.05f, 1.f));
    canvas.FillCircle(c, r * 0.88f, Rgba(0.98f, 0.76f, 0.16f, 1.f));
    canvas.FillCircle(c, r * 0.7f, Rgba(0.9f, 0.62f, 0.1f, 1.f));
    canvas.FillPolygon(Star(c, 5, r * 0.55f, r * 0.24f), Rgba(1.f, 0.9f, 0.45f, 1.f));
}

void IconPainter::Medal(Canvas& canvas, int place) {
    static const std::array<Rgba, 3> metals{
        Rgba(0.98f, 0.78f, 0.2f, 1.f), Rgba(0.78f, 0.8f, 0.84f, 1.f), Rgba(0.8f, 0.5f, 0.25f, 1.f)};
    // place must be at least 1, because the index is taken from place - 1; places 1 to 3 map to
    // entries 0 to 2.
    const Rgba metal = metals[static_cast<size_t>((place - 1) % 3)];
    // The ribbons come before the disc, which reaches up to y = 80 and so hides their ends at y =
    // 120.
    canvas.FillPolygon({{70.f, 0.f}, {120.f, 0.f}, {150.f, 120.f}, {100.f, 120.f}},
                       Rgba(0.85f, 0.15f, 0.2f, 1.f));
    canvas.FillPolygon({{136.f, 0.f}, {186.f, 0.f}, {156.f, 120.f}, {106.f, 120.f}},
                       Rgba(0.15f, 0.35f, 0.85f, 1.f));
    const Vec2 c(128.f, 164.f);
    canvas.FillCircle(c, 84.f, kInk);
    canvas.FillCircle(c, 76.f, metal);
    canvas.FillCircle(c, 58.f, metal * Rgba(0.82f, 0.82f, 0.82f, 1.f));
    // Pips tell the places apart for readers who cannot tell the metals apart.
    for (int i = 0; i < place; ++i) {
        // Centres the row on the medal: 2 pips sit at x = 111 and 145, 3 at 94, 128 and 162.
        const float x = c.x + (static_cast<float>(i) - static_cast<float>(place - 1) * 0.5f) * 34.f;
        canvas.FillPolygon(Star(Vec2(x, c.y), 5, 18.f, 8.f), kWhite);
    }
}

void IconPainter::Rank(Canvas& canvas, bool nextbotSide, int tier) {
    // Three tiers share a metal and differ by chevrons: tier 7 takes metal 2 and two chevrons.
    // Tier 15 comes back to metal 0, as Metal wraps.
    const Rgba metal = Metal(tier / 3);
    const Vec2 c(128.f, 128.f);
    if (nextbotSide) {
        canvas.FillPolygon(Star(c, 8, 124.f, 92.f), kInk);
        canvas.FillPolygon(Star(c, 8, 112.f, 82.f), metal);
        canvas.FillCircle(c, 70.f, Rgba(0.55f, 0.08f, 0.14f, 1.f));
    } else {
        const std::vector<Vec2> shield{
            {20.f, 16.f}, {236.f, 16.f}, {236.f, 120.f}, {128.f, 246.f}, {20.f, 120.f}};
        canvas.FillPolygon(shield, kInk);
        canvas.FillPolygon(
            {{34.f, 30.f}, {222.f, 30.f}, {222.f, 116.f}, {128.f, 226.f}, {34.f, 116.f}}, metal);
        canvas.FillPolygon(
            {{56.f, 48.f}, {200.f, 48.f}, {200.f, 110.f}, {128.f, 196.f}, {56.f, 110.f}},
            Rgba(0.1f, 0.25f, 0.55f, 1.f));
    }
    const int chevrons = tier % 3 + 1;
    for (int i = 0; i < chevrons; ++i) {
        // Keeps the stack centred whatever its height: one chevron at 96, two at 81 and 111, three
        // at 66, 96 and 126.
        const float y =
            96.f + static_cast<float>(i) * 30.f - static_cast<float>(chevrons - 1) * 15.f;
        canvas.FillLine(Vec2(82.f, y), Vec2(128.f, y + 26.f), 16.f, kWhite);
        canvas.FillLine(Vec2(128.f, y + 26.f), Vec2(174.f, y), 16.f, kWhite);
    }
}

namespace {
// Colours of one weapon icon: the body, a bright trim that tells variants apart.
struct WeaponPaint {
    Rgba body;
    Rgba trim;
};

void Grip(Canvas& canvas, float x) {
    // x is the top left corner, and y = 70 lies just inside the bodies above, so that no gap
    // shows.
    canvas.FillPolygon({{x, 70.f}, {x + 26.f, 70.f}, {x + 16.f, 118.f}, {x - 12.f, 118.f}}, kInk);
}

void Pistol(Canvas& canvas, const WeaponPaint& p) {
    canvas.FillRoundedRect(Vec2(70.f, 40.f), Vec2(190.f, 72.f), 8.f, p.body);
    Grip(canvas, 84.f);
    canvas.FillRoundedRect(Vec2(150.f, 46.f), Vec2(184.f, 54.f), 3.f, p.trim);
}

void Smg(Canvas& canvas, const WeaponPaint& p) {
    canvas.FillRoundedRect(Vec2(40.f, 42.f), Vec2(200.f, 74.f), 8.f, p.body);
    canvas.FillRoundedRect(Vec2(196.f, 52.f), Vec2(236.f, 62.f), 3.f, kInk);
    canvas.FillRoundedRect(Vec2(120.f, 70.f), Vec2(138.f, 120.f), 4.f, p.trim);
    Grip(canvas, 70.f);
}

void Shotgun(Canvas& canvas, const WeaponPaint& p) {
    canvas.FillRoundedRect(Vec2(10.f, 48.f), Vec2(90.f, 82.f), 10.f,
                           Rgba(0.45f, 0.27f, 0.13f, 1.f));
    canvas.FillRoundedRect(Vec2(80.f, 44.f), Vec2(246.f, 58.f), 5.f, p.body);
    canvas.FillRoundedRect(Vec2(80.f, 60.f), Vec2(240.f, 72.f), 5.f,
                           p.body * Rgba(0.8f, 0.8f, 0.8f, 1.f));
    canvas.FillRoundedRect(Vec2(150.f, 68.f), Vec2(200.f, 82.f), 5.f, p.trim);
}

void Launcher(Canvas& canvas, const WeaponPaint& p) {
    canvas.FillRoundedRect(Vec2(16.f, 34.f), Vec2(240.f, 78.f), 20.f, p.body);
    canvas.FillCircle(Vec2(236.f, 56.f), 26.f, kInk);
    canvas.FillRoundedRect(Vec2(60.f, 30.f), Vec2(90.f, 82.f), 6.f, p.trim);
    Grip(canvas, 120.f);
}

// muzzle is the x where the barrel ends, and must lie right of its start at 176. Sniper passes 250
// and Weapon 232.
void Rifle(Canvas& canvas, const WeaponPaint& p, float muzzle) {
    canvas.FillRoundedRect(Vec2(10.f, 50.f), Vec2(70.f, 82.f), 8.f, kInk);
    canvas.FillRoundedRect(Vec2(60.f, 44.f), Vec2(180.f, 74.f), 8.f, p.body);
    canvas.FillRoundedRect(Vec2(176.f, 52.f), Vec2(muzzle, 62.f), 3.f, kInk);
    canvas.FillRoundedRect(Vec2(120.f, 70.f), Vec2(140.f, 112.f), 4.f, p.trim);
    Grip(canvas, 78.f);
}

void Sniper(Canvas& canvas, const WeaponPaint& p) {
    Rifle(canvas, p, 250.f);
    canvas.FillRoundedRect(Vec2(90.f, 22.f), Vec2(164.f, 40.f), 8.f, p.trim);
}
}  // namespace

void IconPainter::Weapon(Canvas& canvas, const std::string& kind, int variant) {
    // The two hues move by different steps, so the pairing changes with the variant: 0 gives 0.58
    // and 0.08, 1 gives 0.71 and 0.29. Sums above 1 are fine, since Hsv drops whole turns.
    const WeaponPaint paint{Hsv(0.58f + 0.13f * static_cast<float>(variant), 0.45f, 0.78f),
                            Hsv(0.08f + 0.21f * static_cast<float>(variant), 0.8f, 0.95f)};
    if (kind == "Pistol")
        Pistol(canvas, paint);
    else if (kind == "SMG")
        Smg(canvas, paint);
    else if (kind == "Shotgun")
        Shotgun(canvas, paint);
    else if (kind == "Launcher")
        Launcher(canvas, paint);
    else if (kind == "Sniper")
        Sniper(canvas, paint);
    else
        Rifle(canvas, paint, 232.f);
}

void IconPainter::EmptyWeapon(Canvas& canvas) {
    const Vec2 c(canvas.Width() * 0.5f, canvas.Height() * 0.5f);
    const Rgba grey(0.8f, 0.8f, 0.84f, 0.85f);
    for (int i = 0; i < 16; i += 2) {
        const float a = 2.f * kPi * static_cast<float>(i) / 16.f;
        const float b = 2.f * kPi * static_cast<float>(i + 1) / 16.f;
        canvas.FillLine(c + Vec2(std::cos(a), std::sin(a)) * 48.f,
                        c + Vec2(std::cos(b), std::sin(b)) * 48.f, 10.f, grey);
    }
    canvas.FillLine(c + Vec2(-18.f, 0.f), c + Vec2(18.f, 0.f), 10.f, grey);
    canvas.FillLine(c + Vec2(0.f, -18.f), c + Vec2(0.f, 18.f), 10.f, grey);
}

void IconPainter::HumanSkin(Canvas& canvas, int index) {
    // Neighbouring indexes land far apart on the colour wheel: 0, 0.38, 0.76, then 0.15.
    const float hue = std::fmod(static_cast<float>(index) * 0.381966f, 1.f);
    static const std::array<Rgba, 4> skins{
        Rgba(0.96f, 0.8f, 0.64f, 1.f), Rgba(0.78f, 0.56f, 0.38f, 1.f),
        Rgba(0.55f, 0.36f, 0.22f, 1.f), Rgba(0.98f, 0.88f, 0.76f, 1.f)};
    canvas.FillRoundedRect(Vec2(8.f), Vec2(248.f), 36.f, Hsv(hue + 0.5f, 0.25f, 0.95f));
    Person(canvas, Vec2(128.f, 120.f), 1.3f, Hsv(hue, 0.75f, 0.9f),
           skins[static_cast<size_t>(index) % skins.size()]);
    // A hat, a helmet or hair tells skins apart at a glance.
    const Vec2 head(128.f, 55.f);
    // head must match the head that Person drew: 120 - 50 * 1.3 = 55. Moving or scaling the figure
    // means changing it too. Headwear repeats every 3 skins and skin tones every 4, so the pair
    // repeats after 12.
    switch (index % 3) {
        case 0:
            canvas.FillEllipse(head + Vec2(0.f, -22.f), Vec2(34.f, 14.f), kInk);
            break;
        case 1:
            canvas.FillRoundedRect(head + Vec2(-38.f, -44.f), head + Vec2(38.f, -18.f), 10.f,
                                   Hsv(hue + 0.3f, 0.8f, 0.8f));
            break;
        default:
            canvas.FillEllipse(head + Vec2(0.f, -26.f), Vec2(36.f, 18.f),
                               Rgba(0.35f, 0.2f, 0.1f, 1.f));
            break;
    }
}

}  // namespace content
