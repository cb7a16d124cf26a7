/*
 * Describes each weapon shape as lists of boxes and tubes and turns the chosen description into
 * scene objects. A shape function fills a Plan: part lists for the body, magazine and action, the
 * offsets of the two moving pieces, and the points for the muzzle, port and supporting hand.
 * BuildWeaponModel picks that function, makes the objects under the root and scales them by one
 * factor. Magazine and action parts are relative to their own offset, while body parts and points
 * are relative to the root.
 */
#include "kit/models/WeaponModels.h"

#include "kit/models/ModelParts.h"

namespace kit {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using parts::Box;
using parts::Parts;
using parts::Tube;

namespace {

const Vec4 kSteel{0.2f, 0.21f, 0.24f, 1.f};
const Vec4 kDark{0.09f, 0.09f, 0.1f, 1.f};
const Vec4 kPolymer{0.14f, 0.14f, 0.15f, 1.f};
const Vec4 kWood{0.46f, 0.28f, 0.14f, 1.f};
const Vec4 kBrass{0.78f, 0.6f, 0.25f, 1.f};
const Vec4 kOlive{0.3f, 0.34f, 0.2f, 1.f};
const Vec4 kLens{0.25f, 0.55f, 0.75f, 1.f};

// What every shape fills in: the pieces and where the hands, muzzle and port are.
struct Plan {
    Parts body, magazine, action;
    Vec3 magazineAt{0.f}, actionAt{0.f};
    Vec3 muzzle{0.f}, port{0.f}, support{0.f}, hold{0.f};
    float sight = 0.06f;
};

void Pistol(Plan& p, Vec4 accent) {
    Box(p.body, {0, 0.018f, 0.06f}, {0.03f, 0.024f, 0.16f}, kPolymer);
    Box(p.body, {0, -0.045f, -0.004f}, {0.031f, 0.1f, 0.046f}, kPolymer, {-12.f, 0, 0});
    // Shorter than the grip but a millimetre wider on each side, so only its sides show, as
    // panels.
    Box(p.body, {0, -0.045f, -0.004f}, {0.033f, 0.06f, 0.03f}, accent, {-12.f, 0, 0});
    Box(p.body, {0, -0.012f, 0.04f}, {0.01f, 0.008f, 0.05f}, kPolymer);
    Box(p.body, {0, -0.002f, 0.032f}, {0.006f, 0.02f, 0.006f}, kDark);
    Tube(p.action, {0, 0.002f, 0.105f}, 0.009f, 0.012f, kDark);
    // The slide's piece sits 0.046 up, so its underside at 0.028 overlaps the frame's top at 0.03
    // and no gap shows when it moves along Z.
    Box(p.action, {0, 0.f, 0.005f}, {0.033f, 0.036f, 0.2f}, kSteel);
    Box(p.action, {0, 0.022f, 0.09f}, {0.005f, 0.009f, 0.006f}, kDark);
    Box(p.action, {0, 0.022f, -0.085f}, {0.022f, 0.009f, 0.008f}, kDark);
    // Grooves at -0.07, -0.058, -0.046 and -0.034, near the rear, each a millimetre proud of the
    // slide's sides.
    for (int i = 0; i < 4; ++i)
        Box(p.action, {0, 0.f, -0.07f + 0.012f * i}, {0.035f, 0.03f, 0.004f}, kDark);
    p.actionAt = {0, 0.046f, 0.065f};
    Box(p.magazine, {0, 0, 0}, {0.027f, 0.018f, 0.042f}, kDark);
    p.magazineAt = {0, -0.1f, -0.015f};
    p.muzzle = {0, 0.046f, 0.18f};
    p.port = {0.02f, 0.05f, 0.07f};
    p.support = {-0.028f, -0.045f, 0.005f};
    // Level with the top of the sights on the slide: 0.046 + 0.022 + 0.0045 is 0.0725.
    p.sight = 0.072f;
    p.hold = {-0.02f, 0.03f, -0.04f};
}

void Rifle(Plan& p, Vec4 accent) {
    Box(p.body, {0, 0.032f, 0.05f}, {0.05f, 0.075f, 0.3f}, kSteel);
    Box(p.body, {0, 0.036f, 0.31f}, {0.056f, 0.062f, 0.24f}, kPolymer);
    // Five bands from 0.22 to 0.4, inside the 0.19 to 0.43 span of the fore-end and a millimetre
    // wider on each side, which keeps them visible.
    for (int i = 0; i < 5; ++i)
        Box(p.body, {0, 0.036f, 0.22f + 0.045f * i}, {0.058f, 0.02f, 0.012f}, accent);
    Tube(p.body, {0, 0.04f, 0.53f}, 0.011f, 0.22f, kDark);
    Box(p.body, {0, 0.04f, 0.65f}, {0.026f, 0.026f, 0.05f}, kDark);
    Box(p.body, {0, 0.098f, 0.4f}, {0.012f, 0.05f, 0.016f}, kDark);
    Box(p.body, {0, 0.078f, 0.03f}, {0.028f, 0.014f, 0.18f}, kDark);
    Box(p.body, {0, 0.095f, -0.03f}, {0.024f, 0.03f, 0.03f}, kDark);
    Box(p.body, {0, 0.012f, -0.24f}, {0.044f, 0.085f, 0.26f}, kPolymer, {4.f, 0, 0});
    Box(p.body, {0, -0.005f, -0.37f}, {0.05f, 0.13f, 0.02f}, kDark);
    Box(p.body, {0, -0.052f, -0.01f}, {0.034f, 0.1f, 0.045f}, kPolymer, {-15.f, 0, 0});
    Box(p.body, {0, -0.012f, 0.05f}, {0.01f, 0.008f, 0.06f}, kSteel);
    // Two boxes leaning 10 and 22 degrees give the magazine its curve. Both hang below the piece's
    // origin, which lies just inside the receiver, so moving the piece down draws it out of the
    // gun.
    Box(p.magazine, {0, -0.04f, 0}, {0.03f, 0.085f, 0.062f}, kDark, {10.f, 0, 0});
    Box(p.magazine, {0, -0.115f, 0.018f}, {0.03f, 0.075f, 0.06f}, kDark, {22.f, 0, 0});
    p.magazineAt = {0, 0.005f, 0.11f};
    Box(p.action, {0, 0, 0}, {0.01f, 0.012f, 0.03f}, kDark);
    p.actionAt = {0.03f, 0.05f, 0.08f};
    p.muzzle = {0, 0.04f, 0.68f};
    p.port = {0.03f, 0.045f, 0.08f};
    p.support = {-0.005f, 0.0f, 0.32f};
    p.sight = 0.112f;
}

void Smg(Plan& p, Vec4 accent) {
    Box(p.body, {0, 0.035f, 0.08f}, {0.048f, 0.07f, 0.26f}, kPolymer);
    Box(p.body, {0, 0.072f, 0.08f}, {0.03f, 0.01f, 0.2f}, accent);
    Tube(p.body, {0, 0.04f, 0.25f}, 0.016f, 0.1f, kDark);
    Box(p.body, {0, 0.085f, 0.19f}, {0.008f, 0.022f, 0.01f}, kDark);
    Box(p.body, {0, 0.085f, -0.03f}, {0.024f, 0.02f, 0.012f}, kDark);
    Box(p.body, {0, -0.05f, -0.01f}, {0.032f, 0.1f, 0.042f}, kPolymer, {-10.f, 0, 0});
    Box(p.body, {0, -0.035f, 0.2f}, {0.03f, 0.09f, 0.032f}, kPolymer, {8.f, 0, 0});
    Box(p.body, {0.02f, 0.035f, -0.14f}, {0.008f, 0.012f, 0.2f}, kSteel);
    Box(p.body, {-0.02f, 0.035f, -0.14f}, {0.008f, 0.012f, 0.2f}, kSteel);
    Box(p.body, {0, 0.0f, -0.245f}, {0.048f, 0.1f, 0.015f}, kSteel);
    Box(p.magazine, {0, -0.08f, 0}, {0.026f, 0.16f, 0.034f}, kDark);
    p.magazineAt = {0, 0.0f, 0.1f};
    Box(p.action, {0, 0, 0}, {0.012f, 0.012f, 0.025f}, kDark);
    // The handle sits on the left, opposite the ejection port. The body's side is at 0.024 from
    // the middle and the 0.012 wide box runs from 0.024 to 0.036, so the two touch.
    p.actionAt = {-0.03f, 0.055f, 0.12f};
    p.muzzle = {0, 0.04f, 0.31f};
    p.port = {0.028f, 0.05f, 0.09f};
    p.support = {-0.01f, -0.06f, 0.2f};
    p.sight = 0.098f;
}

void Shotgun(Plan& p, Vec4 accent) {
    Box(p.body, {0, 0.035f, 0.03f}, {0.048f, 0.075f, 0.2f}, kSteel);
    Tube(p.body, {0, 0.056f, 0.42f}, 0.016f, 0.62f, kDark);
    Tube(p.body, {0, 0.018f, 0.36f}, 0.014f, 0.5f, kSteel);
    Box(p.body, {0, 0.078f, 0.72f}, {0.008f, 0.01f, 0.008f}, kBrass);
    Box(p.body, {0, -0.005f, -0.25f}, {0.046f, 0.085f, 0.3f}, kWood, {7.f, 0, 0});
    Box(p.body, {0, -0.03f, -0.4f}, {0.05f, 0.12f, 0.02f}, kDark, {7.f, 0, 0});
    Box(p.body, {0, -0.045f, -0.03f}, {0.034f, 0.09f, 0.045f}, kWood, {-25.f, 0, 0});
    Box(p.body, {0.026f, 0.04f, 0.03f}, {0.004f, 0.03f, 0.06f}, accent);
    // The pump rides on the lower tube: at 0.33 it covers 0.25 to 0.41 of a tube that runs from
    // 0.11 to 0.61, which leaves room to slide it back.
    Box(p.action, {0, 0, 0}, {0.05f, 0.046f, 0.16f}, kWood);
    for (int i = 0; i < 6; ++i)
        Box(p.action, {0, 0, -0.06f + 0.024f * i}, {0.053f, 0.048f, 0.006f}, kDark);
    p.actionAt = {0, 0.016f, 0.33f};
    // The magazine piece here is one shell, not a box: the brass end is half a millimetre wider
    // than the red tube and overlaps it by a millimetre.
    Tube(p.magazine, {0, 0, 0}, 0.011f, 0.06f, {0.75f, 0.12f, 0.1f, 1.f});
    Tube(p.magazine, {0, 0, -0.033f}, 0.0115f, 0.008f, kBrass);
    p.magazineAt = {0, 0.0f, 0.05f};
    p.muzzle = {0, 0.056f, 0.74f};
    p.port = {0.028f, 0.05f, 0.05f};
    p.support = {-0.012f, -0.01f, 0.33f};
    p.sight = 0.085f;
}

void Sniper(Plan& p, Vec4 accent) {
    Box(p.body, {0, 0.015f, 0.05f}, {0.054f, 0.07f, 0.5f}, kOlive);
    Box(p.body, {0, 0.0f, -0.3f}, {0.05f, 0.1f, 0.28f}, kOlive, {5.f, 0, 0});
    Box(p.body, {0, 0.05f, -0.3f}, {0.03f, 0.03f, 0.16f}, kOlive);
    Box(p.body, {0, -0.03f, -0.45f}, {0.055f, 0.14f, 0.02f}, kDark);
    Box(p.body, {0, -0.055f, -0.04f}, {0.034f, 0.09f, 0.045f}, kOlive, {-20.f, 0, 0});
    Box(p.body, {0, 0.05f, 0.0f}, {0.036f, 0.04f, 0.2f}, kSteel);
    Tube(p.body, {0, 0.05f, 0.55f}, 0.01f, 0.5f, kDark);
    Box(p.body, {0, 0.05f, 0.81f}, {0.024f, 0.024f, 0.05f}, kDark);
    Tube(p.body, {0, 0.115f, 0.04f}, 0.02f, 0.26f, kDark);
    Tube(p.body, {0, 0.115f, 0.19f}, 0.027f, 0.06f, kDark);
    Tube(p.body, {0, 0.115f, -0.1f}, 0.023f, 0.04f, kDark);
    // The lens reaches 0.223, past the scope's front ring at 0.22; flush faces would flicker.
    Tube(p.body, {0, 0.115f, 0.221f}, 0.022f, 0.004f, kLens);
    Box(p.body, {0, 0.145f, 0.04f}, {0.014f, 0.016f, 0.02f}, accent);
    Box(p.body, {0, 0.082f, -0.03f}, {0.02f, 0.03f, 0.014f}, kDark);
    Box(p.body, {0, 0.082f, 0.11f}, {0.02f, 0.03f, 0.014f}, kDark);
    // Both parts are set off to the right while the piece's origin stays on the barrel's axis at
    // height 0.05, so turning the piece about Z swings the handle round the bore.
    Box(p.action, {0.03f, 0, 0}, {0.05f, 0.01f, 0.01f}, kSteel);
    Box(p.action, {0.058f, -0.006f, 0}, {0.018f, 0.018f, 0.018f}, kDark);
    p.actionAt = {0.0f, 0.05f, -0.06f};
    Box(p.magazine, {0, 0, 0}, {0.03f, 0.05f, 0.07f}, kDark);
    p.magazineAt = {0, -0.035f, 0.08f};
    p.muzzle = {0, 0.05f, 0.84f};
    p.port = {0.03f, 0.06f, 0.02f};
    p.support = {-0.01f, -0.01f, 0.3f};
    p.sight = 0.115f;
}

void Launcher(Plan& p, Vec4 accent) {
    Tube(p.body, {0, 0.09f, 0.15f}, 0.045f, 0.9f, kOlive, 16);
    Tube(p.body, {0, 0.09f, -0.33f}, 0.06f, 0.08f, kDark, 16);
    Tube(p.body, {0, 0.09f, 0.4f}, 0.05f, 0.03f, accent, 16);
    Tube(p.body, {0, 0.09f, -0.1f}, 0.05f, 0.03f, accent, 16);
    Box(p.body, {0, 0.0f, 0.0f}, {0.035f, 0.1f, 0.05f}, kDark, {-10.f, 0, 0});
    Box(p.body, {0, 0.01f, 0.28f}, {0.03f, 0.09f, 0.04f}, kDark, {10.f, 0, 0});
    Box(p.body, {-0.06f, 0.12f, 0.05f}, {0.02f, 0.05f, 0.08f}, kDark);
    Box(p.body, {-0.06f, 0.15f, 0.07f}, {0.01f, 0.02f, 0.01f}, kBrass);
    // The round is the magazine piece: its tail starts at 0.57, inside a tube that ends at 0.6,
    // and its tip reaches 0.785, short of the muzzle at 0.8. No action parts are added, so the
    // model's action stays null.
    Tube(p.magazine, {0, 0, 0}, 0.038f, 0.12f, {0.35f, 0.38f, 0.3f, 1.f}, 16);
    Tube(p.magazine, {0, 0, 0.09f}, 0.028f, 0.08f, {0.35f, 0.38f, 0.3f, 1.f}, 16);
    Tube(p.magazine, {0, 0, 0.14f}, 0.016f, 0.03f, kDark, 12);
    p.magazineAt = {0, 0.09f, 0.63f};
    p.muzzle = {0, 0.09f, 0.8f};
    p.port = {0, 0.09f, -0.38f};
    p.support = {-0.01f, -0.025f, 0.28f};
    p.sight = 0.16f;
    p.hold = {0.07f, 0.f, 0.18f};
}

}  // namespace

const char* WeaponShapeName(WeaponShape shape) {
    switch (shape) {
        case WeaponShape::Pistol:
            return "Pistol";
        case WeaponShape::Rifle:
            return "Rifle";
        case WeaponShape::Sniper:
            return "Sniper";
        case WeaponShape::Launcher:
            return "Launcher";
        case WeaponShape::SMG:
            return "SMG";
        case WeaponShape::Shotgun:
            return "Shotgun";
    }
    return "Rifle";
}

WeaponModel BuildWeaponModel(GameObject& root, WeaponShape shape, Vec4 accent, float scale) {
    Plan p;
    switch (shape) {
        case WeaponShape::Pistol:
            Pistol(p, accent);
            break;
        case WeaponShape::Rifle:
            Rifle(p, accent);
            break;
        case WeaponShape::Sniper:
            Sniper(p, accent);
            break;
        case WeaponShape::Launcher:
            Launcher(p, accent);
            break;
        case WeaponShape::SMG:
            Smg(p, accent);
            break;
        case WeaponShape::Shotgun:
            Shotgun(p, accent);
            break;
    }
    WeaponModel model;
    // The objects are siblings under the root, so moving the magazine or action leaves the muzzle
    // and hand points where they are.
    model.body = parts::Piece(root, "Body", p.body, scale);
    model.magazine = parts::Piece(root, "Magazine", p.magazine, scale, p.magazineAt);
    // A shape without action parts gets no object, so callers must check for null.
    if (!p.action.empty()) model.action = parts::Piece(root, "Action", p.action, scale, p.actionAt);
    // Piece scales its offset itself but Empty does not, so the points are multiplied here: a
    // pistol muzzle at 0.18 with scale 2 lands at 0.36.
    model.muzzle = parts::Empty(root, "Muzzle", p.muzzle * scale);
    model.ejectionPort = parts::Empty(root, "Ejection Port", p.port * scale);
    model.supportHand = parts::Empty(root, "Support Hand", p.support * scale);
    model.sightHeight = p.sight * scale;
    model.holdOffset = p.hold * scale;
    return model;
}

}  // namespace kit
